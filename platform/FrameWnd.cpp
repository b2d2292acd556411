/*
 * Builds a frame window from a resource id and routes its menu commands. LoadFrame creates a
 * QMainWindow with that resource's icon, title and menu, then sends WM_CREATE so that OnCreate can
 * create the view named by the creation context. The context is held only while that message is
 * handled. The frame owns the view it creates and makes it the active view, which supplies the
 * active document and its title for the caption. Menu actions pass their command ids to OnCmdMsg,
 * which offers each one to the view, then to the frame's message map, then to the application.
 */
#include "platform/FrameWnd.h"

#include <QAction>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

#include "platform/Document.h"
#include "platform/ResourceModule.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "platform/WindowStyles.h"

namespace platform {

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const MessageMapEntry CFrameWnd::kMessageEntries[] = {
    msgmap::Create(&CFrameWnd::OnCreate),
};
const MessageMap CFrameWnd::messageMap{&CWnd::messageMap, kMessageEntries};

namespace {

// Frame styles of a main window: caption, system menu, sizing border,
// minimise and maximise boxes; the caption shows the document's title.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Adds the 32- and 16-pixel pictures of icon `id`, skipping any size the resource lacks; with
// neither size, the icon stays empty.
QIcon ResourceIcon(int id) {
    QIcon icon;
    for (int size : {32, 16}) {
        const auto xpm = AfxGetResourceModule().FindIcon(id, size);
        if (!xpm.empty()) icon.addPixmap(QPixmap(xpm.data()));
    }
    return icon;
}

}  // namespace

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

bool CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
    CREATESTRUCT cs;
    // The frame starts with the main-window styles, so a PreCreateWindow override can remove some
    // of them; the Qt window flags below follow whatever cs.style holds afterwards.
    cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    if (!PreCreateWindow(cs)) return false;
    // A resource with no menu items refuses the frame before any widget is made.
    if (AfxGetResourceModule().FindMenu(static_cast<int>(nIDResource)).empty()) return false;

    auto* window = new QMainWindow;
    SetOwnedWidget(window);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (cs.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (cs.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    // The size is applied only when both dimensions are set; otherwise Qt chooses it.
    if (cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT) window->resize(cs.cx, cs.cy);
    window->setWindowIcon(ResourceIcon(static_cast<int>(nIDResource)));
    m_strTitle =
        std::string(DocumentSubstring(AfxGetResourceModule(), static_cast<int>(nIDResource), DocString::WindowTitle));
    SetWindowText(m_strTitle);
    BuildMenu(nIDResource);

    // OnCreate reads the context only during the WM_CREATE dispatch; clearing it afterwards keeps
    // the pointer from outliving the caller's object.
    m_pCreateContext = pContext;
    MessageArgs args;
    args.pCreate = &cs;
    int created = 0;
    // A message-map handler's result stands; with no handler, OnCreate runs directly. -1 means
    // creation failed.
    if (!DispatchMessage(WM_CREATE, 0, 0, args, &created)) created = OnCreate(&cs);
    m_pCreateContext = nullptr;
    return created != -1;
}

void CFrameWnd::BuildMenu(UINT nIDResource) {
    QMenuBar* bar = GetMainWindow()->menuBar();
    for (const MenuItem& popup : AfxGetResourceModule().FindMenu(static_cast<int>(nIDResource))) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(TranslateResourceText(kMenusContext, popup.text)));
        for (const MenuItem& item : popup.children) {
            QAction* action = menu->addAction(QString::fromUtf8(TranslateResourceText(kMenusContext, item.text)));
            const UINT id = static_cast<UINT>(item.command);
            // The connection uses the main window as its context, so Qt drops it when that window
            // is destroyed.
            QObject::connect(action, &QAction::triggered, GetMainWindow(), [this, id] { OnCmdMsg(id, 0); });
        }
    }
}

QMainWindow* CFrameWnd::GetMainWindow() const { return static_cast<QMainWindow*>(m_widget); }

int CFrameWnd::OnCreate(CREATESTRUCT*) {
    // With no context or no view class, creation succeeds without a view.
    if (m_pCreateContext == nullptr || m_pCreateContext->m_pNewViewClass == nullptr) return 0;
    return CreateView(m_pCreateContext) != nullptr ? 0 : -1;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext) {
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    // An object that is not a CView is deleted; deleting nullptr does nothing.
    if (object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CView))) {
        delete object;
        return nullptr;
    }
    m_view.reset(static_cast<CView*>(object));
    if (!m_view->Create(this, pContext->m_pCurrentDoc)) {
        m_view.reset();
        return nullptr;
    }
    m_pActiveView = m_view.get();
    RecalcLayout();
    return m_pActiveView;
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pActiveView != nullptr ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(bool) {
    if (QLayout* layout = GetMainWindow()->layout()) layout->activate();
}

void CFrameWnd::OnUpdateFrameTitle(bool bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc != nullptr) {
        // A document titled "data.txt" in a frame titled "App" gives the caption "data.txt - App".
        SetWindowText(doc->GetTitle() + " - " + m_strTitle);
    } else {
        SetWindowText(m_strTitle);
    }
}

bool CFrameWnd::OnCmdMsg(UINT nID, UINT nCode) {
    if (m_pActiveView != nullptr && m_pActiveView->OnCmdMsg(nID, nCode)) return true;
    if (CWnd::OnCmdMsg(nID, nCode)) return true;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode);
}

}  // namespace platform
