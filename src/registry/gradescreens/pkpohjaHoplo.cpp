// The grade books' absence sums from the lessons' marks of the web service:
// the registry server fills them ("TOPA" mode 5) for the selected books
// once the shown book's dates are in order.
#include <QByteArray>
#include <QString>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/pkpohja.h"
#include "session/CliTalk.h"
#include "session/JuppariForm.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"

namespace {

// What is wrong with a book's dates: empty when they are in order; Puuttuu
// true for a missing date, false for an end before the start.
QString HoploPvmVirhe(const QByteArray& Alku, const QByteArray& Loppu, bool& Puuttuu) {
  const QString alku = LocText(5484, QStringLiteral("Arviointikirjan alkamispäivä puuttuu!"));
  const QString loppu = LocText(5479, QStringLiteral("Arviointikirjan päättymispäivä puuttuu!"));
  Puuttuu = true;
  if (Alku.isEmpty() && Loppu.isEmpty()) return QStringLiteral("- ") + alku + QStringLiteral("\n- ") + loppu;
  if (Alku.isEmpty()) return alku;
  if (Loppu.isEmpty()) return loppu;
  Puuttuu = false;
  // Packed dates order by their bytes.
  if (Loppu < Alku) return LocText(5468, QStringLiteral("Arviointikirjan alkamispäivä ja päättymispäivä ovat virheellisiä!"));
  return QString();
}

}  // namespace

void TPkPohja::PoissaolotHoplosta() {
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  TIntegerArray kirjat = isanta ? isanta->IsantaValitut() : TIntegerArray();
  // With nothing selected in the hit list the shown book goes: a request
  // with no cards would fill nothing.
  const int32_t naytetty = FHenkEdit ? FHenkEdit->Index() : 0;
  if (kirjat.empty() && naytetty > 0) kirjat.push_back(naytetty);
  // Only the shown book's dates are checked; the other selected books go
  // as they are and the server reports their problems.
  bool puuttuu = false;
  const QString virhe = HoploPvmVirhe(KenttaData(3), KenttaData(4), puuttuu);
  if (!virhe.isEmpty()) {
    if (puuttuu)
      ShowOptionMessage(virhe, LocText(5480, QStringLiteral("Täydennä päivämäärä")), nullptr, 0, false, IDI_ERROR,
                        RekIkkuna());
    else
      ShowMessageBox(virhe, LocText(5467, QStringLiteral("Korjaa päivämäärät")), MB_OK);
    return;
  }
  TClientKannat* kannat = ClientKannat();
  if (!kannat || !kannat->FindRekByName(QStringLiteral("polostatus"))) {
    ShowMessageBox(LocText(5470, QStringLiteral("Selkarin tietokannassa ei ole Hoplon poissaolotietoja.")),
                   LocText(5469, QStringLiteral("Poissaolot puuttuvat")), MB_OK);
    return;
  }
  TStringList rasti;
  rasti.Add(LocText(5466, QStringLiteral("Hae kaikkien kurssien poissaolosumma")));
  const int vastaus = AskYesNo(LocText(5489, QStringLiteral("Haluatko hakea poissaolosummat Hoplosta?")),
                               LocText(5486, QStringLiteral("Poissaolot Hoplosta")), &rasti, 0, false, RekIkkuna());
  if (vastaus < 0) return;
  auto pyynto = std::make_unique<TToimeenpanoRequest>(kirjat, 5, vastaus & 1);
  TSafeStringList viestit;
  bool valmis = false;
  {
    TCursorScope odota;
    valmis = AjaPyyntoSaikeessa(std::move(pyynto), LocText(6096, QStringLiteral("Haen...")), RekIkkuna(),
                                [&viestit](TCustomSelkarRequest& r) {
                                  auto& t = static_cast<TToimeenpanoRequest&>(r);
                                  for (int i = 0; t.Virheet() && i < t.Virheet()->Count(); ++i)
                                    viestit.Add(t.Virheet()->Get(i));
                                });
  }
  if (!valmis) return;
  ShowMessageList(LocText(5463, QStringLiteral("Poissaolojen haun virheet ja huomautukset")), &viestit, 100, moNone);
  if (isanta) isanta->IsantaLataaKortti();
}
