/*
 * Searches the About and form templates by id, in that order, returning the first match or
 * nullptr.
 */
#include "res/DialogTemplates.h"

#include "res/AboutTemplate.h"
#include "res/FormTemplate.h"

namespace res {

const platform::DialogTemplate* FindDialogTemplate(int id) {
    for (const platform::DialogTemplate* t : {&AboutTemplate(), &FormTemplate()}) {
        if (t->id == id) return t;
    }
    return nullptr;
}

}  // namespace res
