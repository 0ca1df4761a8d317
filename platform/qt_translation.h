#pragma once
// Qt's own texts (the file dialogs, standard buttons, the edit boxes' context menus) in the
// interface language, whatever the system's: Russian from Qt's translation file, English as
// Qt writes them. Returns false when Russian is asked for and Qt's translation file is not
// installed; the texts then stay English.
#include "translations/language.h"

bool installQtTranslation(Language language);
