/*
 * Supplies plain message boxes as the default for lists and questions, and hands out the installed
 * service object when there is one.
 */
#include "session/SessioPalvelut.h"

#include <QStringList>

#include "Utils/DesktopServices.h"
#include "Utils/SafeStringList.h"
#include "platform/Interaction.h"

namespace {

class TEiSessioPalveluja final : public TSessioPalvelut {};
TEiSessioPalveluja EiPalveluja;

}  // namespace

TSessioPalvelut::~TSessioPalvelut() = default;

void TSessioPalvelut::NaytaViestiLista(const QString& Title, const TSafeStringList& Lines, TMessageOrientation) {
  QStringList rivit;
  // The orientation is ignored, since a message box has no page.
  for (int i = 0; i < Lines.Count(); ++i) rivit << Lines.Get(i);
  ShowMessageBox(rivit.join(QLatin1Char('\n')), Title, MB_OK | MB_ICONWARNING);
}

bool TSessioPalvelut::KysyKyllaEi(const QString& Teksti, const QString& Otsikko) {
  return ShowMessageBox(Teksti, Otsikko, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

TSessioPalvelut& SessioPalvelut() {
  // Looked up on each call, so a newly installed service takes effect at once.
  TSessioPalvelut* p = TAsennetutPalvelut<TSessioPalvelut>::Nykyiset();
  return p ? *p : EiPalveluja;
}
