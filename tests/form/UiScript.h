#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "shell/AppFixture.h"

namespace apptest {

// Answers the menus and dialogs that open, as a user would: picks a menu
// entry by its text, types a file name into the save dialog (or cancels
// it), agrees to replace a file, presses OK in message boxes, recording
// what they said, and, when asked to, clicks Cancel in a progress dialog.
class UiScript {
public:
    UiScript() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Step(); });
        m_timer.start();
    }
    QString menuEntry;  // the entry to pick in the next menu
    QString fileName;   // typed into the save dialog; empty cancels it
    std::vector<SeenBox> boxes;
    QStringList seenEntries;  // the entries of the last menu
    std::vector<bool> seenEnabled;
    bool dialogSeen = false;
    QString dialogFolder;         // where the last save dialog opened
    QString dialogName;           // the name it offered
    QString dialogCaption;        // its title
    QStringList dialogFilters;    // its file type filters
    bool cancelProgress = false;  // click Cancel once a progress dialog shows
    QString progressText;         // the label of the last progress dialog seen
    QString progressCaption;      // and its title
    // The total of the first progress bar made, seen while it was still
    // hidden (it shows after half a second): the total the recording
    // planned, before any frame could make it grow.
    int progressTotal = -1;

private:
    void Step() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            seenEntries.clear();
            seenEnabled.clear();
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                seenEntries << a->text();
                seenEnabled.push_back(a->isEnabled());
                if (a->text() == menuEntry) pick = a;
            }
            if (pick == nullptr || !pick->isEnabled()) {
                menu->close();
                return;
            }
            menu->setActiveAction(pick);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        if (progressTotal < 0) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* bar = qobject_cast<QProgressDialog*>(top); bar != nullptr && bar->value() < bar->maximum())
                    progressTotal = bar->maximum();
            }
        }
        // A recording that is to be cancelled need not wait the half second
        // after which its progress dialog shows by itself: it is shown now,
        // as it would be on a slower machine, and its button clicked.
        if (cancelProgress) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* bar = qobject_cast<QProgressDialog*>(top);
                if (bar != nullptr && !bar->isVisible() && !bar->wasCanceled() && bar->value() >= 0) bar->show();
            }
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* progress = qobject_cast<QProgressDialog*>(modal); progress != nullptr && progress->isVisible()) {
            progressText = progress->labelText();
            progressCaption = progress->windowTitle();
            auto* cancel = progress->findChild<QPushButton*>();
            if (cancelProgress && cancel != nullptr && !progress->wasCanceled())
                QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (dialog == m_accepted) return;  // its question may follow
            dialogSeen = true;
            dialogFolder = dialog->directory().absolutePath();
            dialogName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialogCaption = dialog->windowTitle();
            dialogFilters = dialog->nameFilters();
            if (fileName.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(fileName);
                // Queued: accepting may ask whether to replace the file,
                // which the next step answers.
                m_accepted = dialog;
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
            // The save dialog's question whether to replace a file: yes.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
                return;
            }
            boxes.push_back({box->windowTitle(), box->text(), box->icon()});
            box->button(QMessageBox::Ok)->click();
        }
    }
    QTimer m_timer;
    QPointer<QFileDialog> m_accepted;
};

}  // namespace apptest
