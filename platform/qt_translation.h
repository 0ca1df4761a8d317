#pragma once
// Qt's own texts (the file dialogs, standard buttons, the edit boxes' context menus) in
// Russian like the rest of the interface, whatever the system's language. Returns false when
// Qt's translation file is not installed; the texts then stay English.
bool installQtRussianTranslation();
