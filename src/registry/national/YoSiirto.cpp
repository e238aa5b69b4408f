/*
 * Brings matriculation examination results from a file to the server in two passes, once for final
 * grades and once for preliminary task points. Hae loads the file into memory, Siirra sends it as
 * a trial run and turns the JSON answer into summary and error rows, and Save sends the same data
 * again for storing. The order matters, because Save works from what the two earlier steps left
 * behind. A blank line in SiirtoLista marks that there is something to save, while FTallennettu
 * blocks a second save. Tulosta shows the summary rows kept from the answer.
 */
#include "registry/national/YoSiirto.h"

#include <QFileInfo>
#include <nlohmann/json.hpp>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "print/errorlog.h"
#include "print/VirtualFont.h"
#include "session/CliTalk.h"
#include "session/ServerRequestClasses.h"
#include "session/SkCliTalk.h"

namespace {

using json = nlohmann::ordered_json;

// A member read as text: a number in decimal, anything else or a missing
// member as ''.
QString YoTeksti(const json& Olio, const char* Avain) {
  // Only integers become digits: 12 gives "12", while 12.5, true and null give ''. A caller
  // therefore can't tell a missing member from an empty one.
  if (!Olio.is_object()) return QString();
  const auto it = Olio.find(Avain);
  if (it == Olio.end()) return QString();
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  if (it->is_number_integer()) return QString::number(it->get<int64_t>());
  return QString();
}

// A member read as an integer: a number, or a text holding one; 0 otherwise.
int64_t YoLuku(const json& Olio, const char* Avain) {
  // A fraction is cut, so 12.9 gives 12, and a text is trimmed first, so " 123 " gives 123. A text
  // that isn't wholly a number, such as "12a", gives 0, which makes 0 mean "no number" to the
  // callers.
  if (!Olio.is_object()) return 0;
  const auto it = Olio.find(Avain);
  if (it == Olio.end()) return 0;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_float()) return static_cast<int64_t>(it->get<double>());
  if (it->is_string()) return QString::fromStdString(it->get<std::string>()).trimmed().toLongLong();
  return 0;
}

// The list a member holds; nullptr when it is missing or no list.
const json* YoLista(const json& Olio, const char* Avain) {
  // The pointer leads into Olio itself, so it is valid only while that JSON value lives and stays
  // unchanged.
  if (!Olio.is_object()) return nullptr;
  const auto it = Olio.find(Avain);
  return it != Olio.end() && it->is_array() ? &*it : nullptr;
}

// The summary as a landscape message list, alternate rows shaded; the rows
// at Korostetut span every column in the highlight font and share the
// shading of the row above.
void NaytaYoYhteenveto(const TRawStringList& Rivit, const TIntegerArray& Korostetut, const QStringList& Otsikot) {
  TMessageList l;
  l.SetOrientation(moLandscape);
  l.HighLightFont()->SetSize(8);
  l.SetMainHeader(LocText(2004, QStringLiteral("Yhteenveto")));
  QByteArray otsikot;
  // Headings and rows use the same packing, one PackText16 piece per column, so their order must
  // match the order in which the rows were packed.
  for (const QString& o : Otsikot) otsikot += PackText16(o);
  l.SetMkiHeaders(otsikot);
  for (int32_t i = 0; i < Rivit.Count(); ++i) {
    // Korostetut holds positions in Rivit. ErrorCount() is read before MkiError adds the row, so
    // it is the index this row is about to get; moving the add above these calls would mark the
    // wrong row.
    if (std::find(Korostetut.begin(), Korostetut.end(), i) != Korostetut.end()) {
      l.AddColSpanRow(l.ErrorCount());
      l.AddHighLightRow(l.ErrorCount());
    } else {
      // Skipped for highlighted rows, which is what keeps a notice in the same shade as the grade
      // row it belongs to.
      l.UpdateShadowRow();
    }
    l.MkiError(Rivit.Get(i));
  }
  l.Nayta();
}

QString TallennetaankoOtsikko() { return LocText(36, QStringLiteral("Tallennetaanko?")); }

// Yes to saving although the error list has lines (asked only then).
bool TallennaVirheistaHuolimatta(const TCustomSiirto& Siirto) {
  // An empty error list answers yes without a question. Otherwise a result of 0 or more from the
  // dialog counts as yes and a negative one cancels the save.
  if (Siirto.ErrorCount() == 0) return true;
  return OptionRequest(LocText(9057, QStringLiteral("Tallennetaanko tiedot virheistä huolimatta?")),
                       TallennetaankoOtsikko(), nullptr, 0, rqYesNo, false, 0, Siirto.RekRuutuIkkuna()) >= 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// TYOArvosanaSiirto

TYOArvosanaSiirto::TYOArvosanaSiirto()
    : FFileData(std::make_unique<TSafeStringList>()),
      FHerjat(std::make_unique<TRawStringList>()),
      FTulostusLista(std::make_unique<TRawStringList>()) {}

TYOArvosanaSiirto::~TYOArvosanaSiirto() = default;

QString TYOArvosanaSiirto::GetOhje() {
  return LocText(9053, QStringLiteral("Ylioppilastutkinnon arvosanojen tiedonsiirto"));
}

void TYOArvosanaSiirto::Hae() {
  // Cleared before the file is looked for, so a missing file leaves no lines of an earlier one to
  // be sent.
  FFileData->Clear();
  if (!QFileInfo::exists(FFileName)) {
    ShowIconMessage(Format(LocText(4909, QStringLiteral("Tiedostoa %s ei löydy!!")), {FFileName}),
                    LocText(6955, QStringLiteral("Virhe")), IDI_ERROR, RekRuutuIkkuna());
    return;
  }
  try {
    TQuorFileReader r(FFileName, csAnsi);
    r.Open();
    while (!r.EoF()) FFileData->Add(r.ReadTextLine());
  } catch (const TQuorFileException&) {
    ShowIconMessage(LocText(6444, QStringLiteral("Tiedostoa ei voitu avata.\r\nTarkista, ettei tiedosto ole avoinna "
                                                 "muissa ohjelmissa.")),
                    LocText(6445, QStringLiteral("Virhe tiedostoa avattaessa")), IDI_ERROR, RekRuutuIkkuna());
  }
}

// A trial run: it fills the summary and the error list, and Save repeats the request with Simuloi
// false.
void TYOArvosanaSiirto::Siirra() { TuoArvosanat(true); }

// Sends the loaded lines and reads the answer into the lists, returning the number of students the
// server accepted. Without a connection, on either caught exception or when the answer is no JSON
// object it returns 0 early, and the summary, the error rows and FTallennettu keep their former
// values.
int32_t TYOArvosanaSiirto::TuoArvosanat(bool Simuloi) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return 0;
  QStringList rivit;
  for (int i = 0; i < FFileData->Count(); ++i) rivit << FFileData->Get(i);
  // The lines are joined again with CR LF whatever ended them in the file, with none after the
  // last: "a" and "b" go out as "a\r\nb".
  TImportRequestYoGrades pyynto(rivit.join(QStringLiteral("\r\n")), Simuloi);
  try {
    TSiirtoVuzir vuzir;
    talk->Request(&pyynto);
  } catch (const EInvalidCast&) {
    // JSON of another kind: no answer to read.
    return 0;
  } catch (const EServerParamException&) {
    return 0;
  }
  // The answer is borrowed from pyynto, so both lists must be read before this method ends.
  const json* vastaus = pyynto.Response();
  if (!vastaus || !vastaus->is_object()) return 0;
  const int32_t lkm = LueOnnistuneet(YoLista(*vastaus, "success"));
  LueHerjat(YoLista(*vastaus, "errors"));
  // The content of the line is irrelevant; Save only checks that SiirtoLista isn't empty.
  if (FTulostusLista->Count() > 0) SiirtoLista()->Add(QString());
  // An empty summary counts as already saved, which makes Save return at once.
  FTallennettu = FTulostusLista->Count() == 0;
  if (FHerjat->Count() > 0) HerjatVirheListaan();
  return lkm;
}

// Makes one summary row per grade but returns the number of students. Two students with three
// grades and none give three rows and the result 2, because a student without a grade list is
// skipped here yet still counted in the size of Lista.
int32_t TYOArvosanaSiirto::LueOnnistuneet(const json* Lista) {
  FTulostusLista->Clear();
  // These are positions in FTulostusLista, so the two must be emptied together.
  FTulostusHighLightRivit.clear();
  if (!Lista) return 0;
  for (const json& opiskelija : *Lista) {
    const QString nimi = YoTeksti(opiskelija, "lastname") + QLatin1Char(' ') + YoTeksti(opiskelija, "firstname");
    const json* arvosanat = YoLista(opiskelija, "grades");
    if (!arvosanat) continue;
    for (const json& a : *arvosanat) {
      const int64_t numero = YoLuku(a, "candidateNumber");
      FTulostusLista->Add(PackText16(nimi) + PackText16(QString::number(numero)) + PackText16(YoTeksti(a, "subject")) +
                          PackText16(YoTeksti(a, "grade")) + PackText16(YoTeksti(a, "score")) +
                          PackText16(YoTeksti(a, "subScores")));
      const int64_t vanha = YoLuku(a, "oldCandidateNumber");
      // A missing old number reads as 0 and gives no notice; neither does one equal to the number
      // in the file.
      if (vanha > 0 && vanha != numero) {
        // Count() is taken before the add, so it is the notice's own index: after a first grade
        // row at 0, the notice is noted as 1. The notice has a single cell, which
        // NaytaYoYhteenveto stretches over all columns.
        FTulostusHighLightRivit.push_back(FTulostusLista->Count());
        FTulostusLista->Add(PackText16(Format(
            LocText(11848, QStringLiteral("Opiskelijan kokelasnumero (%s) eroaa tiedoston kokelasnumerosta (%s). "
                                          "Kokelasnumero päivitetään riville.")),
            {QString::number(vanha), QString::number(numero)})));
      }
    }
  }
  return static_cast<int32_t>(Lista->size());
}

void TYOArvosanaSiirto::LueHerjat(const json* Lista) {
  if (!Lista) return;
  for (const json& h : *Lista) FHerjat->Add(PackText16(YoTeksti(h, "header")) + PackText16(YoTeksti(h, "identifier")));
}

// Moves the collected rows to the visible error list under two headings, matching the header and
// identifier packed by LueHerjat. FHerjat is emptied afterwards so that the next run doesn't list
// them again.
void TYOArvosanaSiirto::HerjatVirheListaan() {
  TMessageList* l = VirheLista();
  l->SetOrientation(moLandscape);
  l->SetMainHeader(LocText(2004, QStringLiteral("Yhteenveto")));
  l->SetMkiHeaders(PackText16(LocText(288, QStringLiteral("Ilmoitus"))) +
                   PackText16(LocText(4455, QStringLiteral("Tieto"))));
  for (int32_t i = 0; i < FHerjat->Count(); ++i) l->MkiError(FHerjat->Get(i));
  FHerjat->Clear();
}

// Neither parameter is used: the data comes from Hae and goes to the server, not to a file.
void TYOArvosanaSiirto::Save(const QString&, bool) {
  // Nothing to save without a summary (the dialog's button says so too).
  if (FTallennettu || SiirtoLista()->Count() == 0) return;
  if (!TallennaVirheistaHuolimatta(*this)) return;
  const int32_t lkm = TuoArvosanat(false);
  // Must follow TuoArvosanat, which sets the flag back to false whenever the answer has summary
  // rows.
  FTallennettu = true;
  // One card reads in the singular where the text is the Finnish one.
  const QString monikko = QStringLiteral("%d korttia tallennettu");
  QString muoto = LocText(9140, monikko);
  if (lkm == 1 && muoto == monikko) muoto = QStringLiteral("%d kortti tallennettu");
  ShowOptionMessage(Format(muoto, {lkm}),
                    LocText(704, QStringLiteral("Tallennettu")), nullptr, 0, false, 0, RekRuutuIkkuna());
}

void TYOArvosanaSiirto::Tulosta() {
  if (FTulostusLista->Count() == 0) return;
  NaytaYoYhteenveto(*FTulostusLista, FTulostusHighLightRivit,
                    {LocText(33, QStringLiteral("Opiskelija")), LocText(11846, QStringLiteral("Kokelasnumero")),
                     LocText(2882, QStringLiteral("Koe")), LocText(914, QStringLiteral("Arvosana")),
                     LocText(9075, QStringLiteral("Koepisteet")), LocText(9076, QStringLiteral("Tehtäväpisteet"))});
}

// ---------------------------------------------------------------------------
// TYoKoePisteetSiirto

TYoKoePisteetSiirto::TYoKoePisteetSiirto()
    : FTulostusLista(std::make_unique<TRawStringList>()), FHerjat(std::make_unique<TRawStringList>()) {
  // Heading for the single messages KasitteleVastaus reports; HerjatVirheListaan replaces it when
  // it lists rows.
  VirheLista()->SetMainHeader(LocText(4487, QStringLiteral("Virhe tiedonsiirrossa")));
}

TYoKoePisteetSiirto::~TYoKoePisteetSiirto() = default;

QString TYoKoePisteetSiirto::GetOhje() {
  return LocText(12061, QStringLiteral("Ylioppilastutkinnon alustavien tehtäväpisteiden tiedonsiirto"));
}

// Keeps the whole file unparsed, as the server gets it in both passes. Nothing is caught here, so
// an exception from opening or reading goes to the caller.
void TYoKoePisteetSiirto::Hae() {
  TQuorFileReader r(FFileName, csAnsi);
  r.Open();
  FJsonData = r.ReadRawFullData();
}

void TYoKoePisteetSiirto::Siirra() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  QString vastaus;
  {
    TSiirtoVuzir vuzir;
    vastaus = talk->TeeYtlKoeSiirto(FJsonData, true);
  }
  KasitteleVastaus(vastaus);
}

// Turns the answer of the trial run into summary rows, error rows or one error message. The status
// is read from the outer object, everything else from its "payload".
void TYoKoePisteetSiirto::KasitteleVastaus(const QString& Vastaus) {
  FTulostusLista->Clear();
  // With exceptions switched off, text that can't be parsed gives a discarded value. That is no
  // object, so it ends in the unknown error below.
  const json v = json::parse(Vastaus.toStdString(), nullptr, false);
  const auto payload = v.is_object() ? v.find("payload") : v.end();
  if (!v.is_object() || payload == v.end() || !payload->is_object()) {
    VirheLista()->MkiError(PackText16(LocText(9818, QStringLiteral("Tuntematon virhe"))));
    return;
  }
  const json& p = *payload;
  const QString koodi = YoTeksti(p, "errorCode");
  // Read before the rows are built, because TulosRivi copies FKoe and FOsa into each of them; the
  // messages further down use FKoe and FKouluNumero too.
  FKoe = YoTeksti(p, "koe");
  FOsa = YoTeksti(p, "osa");
  FKouluNumero = static_cast<int32_t>(YoLuku(p, "koulunumero"));
  const int64_t tila = YoLuku(v, "statusCode");
  if (tila == 200) {
    if (const json* tulokset = YoLista(p, "results"))
      for (const json& t : *tulokset) FTulostusLista->Add(TulosRivi(t));
    if (FTulostusLista->Count() > 0) SiirtoLista()->Add(QString());
    if (const json* virheet = YoLista(p, "errors")) {
      for (const json& t : *virheet) FHerjat->Add(TulosRivi(t));
      HerjatVirheListaan();
    }
    return;
  }
  QString viesti;
  // This status is tested before the error code, so its message wins even when the answer carries
  // a code.
  if (tila == 410) {
    viesti = LocText(2373, QStringLiteral("Selkarin palvelinosan versio on liian vanha!"));
  } else if (!koodi.isEmpty()) {
    // Known codes are replaced inside the text, so whatever surrounds them stays, and an unknown
    // code is shown as it came.
    viesti = koodi;
    viesti.replace(QStringLiteral("CORRUPTED_JSON_FILE"), LocText(12001, QStringLiteral("Virheellinen tiedostomuoto")));
    viesti.replace(QStringLiteral("NO_STUDENTS_FOUND_FROM_FILE"),
                   LocText(12063, QStringLiteral("Tiedosto ei sisältänyt yhtään opiskelijaa")));
    viesti.replace(QStringLiteral("NO_STUDENTS_FOUND_FROM_SELKAR"),
                   Format(LocText(12064, QStringLiteral("Yhtään opiskelijaa ei löytynyt kokeelle (%s) tai koululle "
                                                        "YTL:n koulunumerolla (%d)")),
                          {FKoe, FKouluNumero}));
    viesti.replace(QStringLiteral("YTL_KOULUNUMERO_NOT_FOUND"),
                   Format(LocText(12280, QStringLiteral("Koulun tietojen YTL:n koulunumero ei vastaa tiedoston "
                                                        "koulunumeroa (%d)")),
                          {FKouluNumero}));
  } else {
    viesti = LocText(9818, QStringLiteral("Tuntematon virhe"));
  }
  VirheLista()->MkiError(PackText16(viesti));
}

// The name cell is added only when there is a name. With it the row has five cells, as in the
// headings of Tulosta; without it four, as in those of HerjatVirheListaan.
QByteArray TYoKoePisteetSiirto::TulosRivi(const json& Olio) const {
  QByteArray rivi;
  const QString kokelas = YoTeksti(Olio, "kokelas");
  if (!kokelas.isEmpty()) rivi += PackText16(kokelas);
  return rivi + PackText16(QString::number(YoLuku(Olio, "kokelasnumero"))) + PackText16(FKoe) + PackText16(FOsa) +
         PackText16(YoTeksti(Olio, "tehtavapisteet"));
}

void TYoKoePisteetSiirto::HerjatVirheListaan() {
  if (FHerjat->Count() == 0) return;
  TMessageList* l = VirheLista();
  l->SetMainHeader(LocText(12065, QStringLiteral("Seuraavia tiedoston rivejä ei tunnistettu")));
  l->SetMkiHeaders(
      PackText16(LocText(11846, QStringLiteral("Kokelasnumero"))) + PackText16(LocText(2882, QStringLiteral("Koe"))) +
      PackText16(LocText(12067, QStringLiteral("Osa"))) + PackText16(LocText(9076, QStringLiteral("Tehtäväpisteet"))));
  for (int32_t i = 0; i < FHerjat->Count(); ++i) l->MkiError(FHerjat->Get(i));
  FHerjat->Clear();
}

void TYoKoePisteetSiirto::Save(const QString&, bool) {
  if (FTallennettu || SiirtoLista()->Count() == 0) return;
  if (!TallennaVirheistaHuolimatta(*this)) return;
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TSiirtoVuzir vuzir;
    // The same data as in Siirra, with false in place of true to store it. The answer isn't read,
    // so the number shown below is the row count of the trial run.
    talk->TeeYtlKoeSiirto(FJsonData, false);
  }
  FTallennettu = true;
  ShowOptionMessage(Format(LocText(12062, QStringLiteral("Alustavat tehtäväkohtaiset arvosanat tallennettu. (%d kpl)")),
                           {FTulostusLista->Count()}),
                    LocText(704, QStringLiteral("Tallennettu")), nullptr, 0, false, 0, RekRuutuIkkuna());
}

void TYoKoePisteetSiirto::Tulosta() {
  if (FTulostusLista->Count() == 0) return;
  // This summary has no notice rows, hence the empty list of highlights.
  NaytaYoYhteenveto(*FTulostusLista, {},
                    {LocText(33, QStringLiteral("Opiskelija")), LocText(11846, QStringLiteral("Kokelasnumero")),
                     LocText(2882, QStringLiteral("Koe")), LocText(12067, QStringLiteral("Osa")),
                     LocText(9076, QStringLiteral("Tehtäväpisteet"))});
}
