// The grade register ("SRTS", the study records of all students ordered on
// the server) and the class register (the students of the chosen classes
// in a student register window).
#include "registry/register/ArvosanaLkRekRuutu.h"

#include <QRegularExpression>
#include <QStringList>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/RekRuutuUtils.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

// ---------------------------------------------------------------------------
// Grades

void TArvosanaRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm || !FForm->Lisatoiminnot) return;
  FSortSuorMenu = UusiItem(FForm->Lisatoiminnot, 5369, QStringLiteral("Järjestä opiskelijoiden suoritukset"),
                           [this](TObject* S) { SortSuorClick(S); });
}

// The base class sets its own controls first. The sort item then depends on right 18 alone, not on
// whether a card is shown.
void TArvosanaRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FSortSuorMenu) FSortSuorMenu->SetEnabled(Oikeus(18));
}

void TArvosanaRekRuutu::SortSuorClick(TObject*) {
  // The menu item may be clicked from code; the right is asked again.
  if (!Oikeus(18)) return;
  if (ShowMessageBox(LocText(5368, QStringLiteral("Haluatko järjestää kaikkien opiskelijoiden suoritukset siten että "
                                                  "numeroarvoltaan suurin tulee voimaan?")),
                     LocText(5367, QStringLiteral("Järjestetäänkö arvosanat?")),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  QString vastaus;
  {
    // The wait cursor covers only the server call; the block ends before the message list opens.
    TCursorScope odotus;
    vastaus = talk->SortSuoritukset();
  }
  TSafeStringList lista;
  // The reply is plain text. Either line ending splits it and empty lines are dropped, so
  // "A\r\n\r\nB" gives two rows and an empty reply an empty list.
  for (const QString& r : vastaus.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts)) lista.Add(r);
  ShowMessageList(LocText(6092, QStringLiteral("Muutetut opiskelijakortit")), &lista, 100, moAuto);
}

// ---------------------------------------------------------------------------
// Classes

TLkRekRuutu::~TLkRekRuutu() {
  delete FLaskinFrm;
  FLaskinFrm = nullptr;
}

// Classes 3 and 7 give "(K8^V1=3) OR (K8^V1=7)"; a single class gives its condition without any
// OR.
QString TLkRekRuutu::OpiskelijaHaku(const TIntegerArray& Luokat) {
  QStringList ehdot;
  for (int32_t k : Luokat) ehdot << QStringLiteral("(K8^V1=%1)").arg(k);
  return ehdot.join(QStringLiteral(" OR "));
}

void TLkRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  LuoAkkLaskentaMenut();
  TVuDerovuTalk* talk = SelkarTalk();
  // The right is asked once, when the controls are made: a user who may not open the student
  // register gets no menu item at all, rather than a disabled one.
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (FForm && o && o->KannanAvausSallittu(QStringLiteral("opphenk")))
    FForm->AssignHakuMenu(LocText(5450, QStringLiteral("Avaa opiskelijarekisterissä")),
                          [this](TObject* S) { AvaaOpiskelijatClick(S); });
}

// Turns the classes selected in the name list into one student search and has the register service
// open the student register on it.
void TLkRekRuutu::AvaaOpiskelijatClick(TObject*) {
  if (!FForm) return;
  const QString haku = OpiskelijaHaku(FForm->Valitut());
  // Empty means that no class is selected. Going on would open the register with a search that has
  // no condition.
  if (haku.isEmpty()) return;
  TClientKannat* kannat = ClientKannat();
  TKanta* opp = kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  if (!opp) return;
  // The buffer carries the search twice, as the search row itself and as readable text for the
  // user, together with the student register's first sort order.
  const QByteArray avattavat = TRekRuutuUtils::GetAvattavatHakuBuffer(
      haku, KannanHakuriviAsText(opp, haku, -1), opp->Aakkostus(0), 0, 0, amAlaHaeArkistosta);
  RekRuutuPalvelut().AvaaRekisteri(opp->Nimi(), opp->RekisteriNimi(), avattavat, 1);
}
