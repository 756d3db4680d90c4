/*
 * Reduces the system locale to its language alone, so that de_AT and de_DE both give "German".
 */
#include "desktop/qt/system_language.h"

#include <QLocale>

namespace velmix {

std::string SystemLanguageName() {
  const QLocale::Language language = QLocale::system().language();
  if (language == QLocale::C || language == QLocale::AnyLanguage) return "Unknown";
  return QLocale::languageToString(language).toStdString();
}

}  // namespace velmix
