// The form-definition register's files: a form card written into a ".lom"
// file of its own and read back into a new card.
#include <QStringList>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Buttons.h"
#include "platform/CodePages.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/register/LomakeRekRuutu.h"
#include "registry/webforms/LomakeEditori.h"
#include "registry/webforms/LomakeTiedosto.h"
#include "session/SkCliTalk.h"

namespace {

// The link field of a type-4 form's pages, by its form register; 0 none.
int32_t TabKentta(int32_t LomakeKanta) {
  switch (LomakeKanta) {
    case 11: return 14;
    case 12: return 13;
    case 33: return 16;
    case 35: return 12;
    // 0 stands for "no page-link field": GetTabLinkit then gives an empty text and SetTabLinkit
    // writes nothing.
    default: return 0;
  }
}

// Spaces around the number are allowed, but the rest must be a whole number: " 11 " gives 11,
// while "11a" and an empty text give 0.
int32_t Luku(const QString& S) {
  bool ok = false;
  const int32_t n = S.trimmed().toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

// Reads the card's own values, not the editor's. A type-4 card on register 11 whose field 14 links
// to 5 and 9 gives "5,9".
QString TLomakeRekRuutu::GetTabLinkit(TRekKortti* Kortti) {
  if (!Kortti || VarRawToInt(Kortti->Get(160)) != 4) return {};
  const int32_t kentta = TabKentta(VarRawToInt(Kortti->Get(10)));
  return kentta ? JoinIntArray(MultiLinkitTaulukoksi(Kortti->Get(kentta)), QStringLiteral(",")) : QString();
}

// Type and register are taken from the editor, so fields 160 and 10 must be set before this is
// called; until then the call changes nothing. The links go in as an edit of the open card and are
// stored when the card is saved.
void TLomakeRekRuutu::SetTabLinkit(const QString& Arvo) {
  if (!FHenkEdit || LomakeTyyppi() != 4) return;
  const int32_t kentta = TabKentta(LomakeKanta());
  if (!kentta) return;
  // Every item keeps its place: what is not a number becomes 0.
  FHenkEdit->ChangeFieldData(kentta, TaulukkoMultiLinkeiksi(StrToIntArray(Arvo)));
}

// A null card gives the default-constructed record. The page links go through GetTabLinkit, so
// they are filled only for a type-4 form on a register with a link field.
TLomakeTiedostonTiedot TLomakeRekRuutu::LomakeTiedosto(TRekKortti* Kortti) {
  TLomakeTiedostonTiedot t;
  if (!Kortti) return t;
  t.Nimi = RawToStr(Kortti->Get(2));
  t.Kanta = VarRawToInt(Kortti->Get(10));
  t.Kieli = VarRawToInt(Kortti->Get(11));
  t.Tyyppi = VarRawToInt(Kortti->Get(160));
  t.Tab = GetTabLinkit(Kortti);
  t.Maaritys = RawToStr(Kortti->Get(1001));
  return t;
}

// Tries the name itself and then numbered ones, with one search of the register for each try: if
// "Haku" and "Haku (2)" are found, the result is "Haku (3)". Without a session or a register the
// name comes back unchecked.
QString TLomakeRekRuutu::UniikkiLomakeNimi(const QString& Nimi) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return Nimi;
  // The search line has no escape inside quotes: a double quote of the
  // name matches as any one character.
  auto vapaa = [&](const QString& Ehdokas) {
    TPikaHakuOsumat osumat;
    QString haettava = Ehdokas;
    // The wildcard can only widen the search: a free name may be taken for a used one, which costs
    // no more than a number after it.
    haettava.replace(QLatin1Char('"'), QLatin1Char('?'));
    talk->HaeAdvHaku(FKanta->Nimi(), QStringLiteral("K2=\"") + haettava + QLatin1Char('"'), QStringLiteral("K2"), -1,
                     -1, 0, 0, osumat, 0, QStringLiteral(","), -1);
    return osumat.empty();
  };
  if (vapaa(Nimi)) return Nimi;
  QString ehdokas;
  for (int i = 2; i < 10000; ++i) {
    ehdokas = Nimi + QStringLiteral(" (%1)").arg(i);
    if (vapaa(ehdokas)) break;
  }
  return ehdokas;
}

// Pending edits are settled first, because the new card takes the place of the open one. The
// file's values are then put in as edits of that card, so the user can still look them over before
// saving.
void TLomakeRekRuutu::LueTiedostostaClick(TObject*) {
  if (!FForm || !FHenkEdit || !TallennaEnsin()) return;
  // Holds the editor's SetEstaVapautus on for the whole import; the destructor turns it off on
  // every way out, including the early returns below.
  struct TEstaVapautus {
    THenkEdit* Edit;
    explicit TEstaVapautus(THenkEdit* E) : Edit(E) { Edit->SetEstaVapautus(true); }
    ~TEstaVapautus() { Edit->SetEstaVapautus(false); }
  } esta(FHenkEdit);
  FForm->UusiClick(FForm->CloneKortti);
  TFileRequest pyynto;
  pyynto.Title = LocText(5207, QStringLiteral("Valitse tuotava lomake"));
  pyynto.Filter = LocText(5171, QStringLiteral("Lomaketiedostot")) + QStringLiteral(" (.lom, .txt)|*.lom;*.txt|") +
                  LocText(5170, QStringLiteral("Kaikki tiedostot")) + QStringLiteral(" (*.*)|*.*");
  pyynto.FilterIndex = 1;
  pyynto.FileMustExist = true;
  if (!Interaction().File(pyynto) || pyynto.FileName.isEmpty()) return;

  TLuettuLomakeTiedosto luettu;
  if (!LueLomakeTiedosto(pyynto.FileName, luettu)) {
    ShowMessageBox(Format(LocText(27204, QStringLiteral("Tiedostoa (%s) ei voitu avata.")), {pyynto.FileName}),
                   LocText(6955, QStringLiteral("Virhe")), MB_OK | MB_ICONWARNING);
    return;
  }
  // Field 10 must already hold the form's register, since VaihdaTietokanta sets the editor's
  // register from it, here without asking the user. An editor left without a register gets an
  // empty definition instead of the file's.
  const auto maaritykseksi = [this](const QString& Maaritys) {
    VaihdaTietokanta(false);
    if (FLomakeEditori) FLomakeEditori->ChangeMaaritys(FLomakeEditori->Kanta() ? Maaritys : QString());
    EnabloiOikeudet(nullptr);
  };
  // Lines take effect in file order, and unknown keys are passed over. DB and TYPE have to come
  // before TAB: with DB 11 and TYPE 4 set, TAB "5,9" goes into field 14, but on a card not yet of
  // type 4 it is dropped.
  for (const TLomakeTiedostonRivi& r : luettu.Rivit) {
    if (r.Avain == QLatin1String("NAME") || r.Avain == QLatin1String("2"))
      FHenkEdit->ChangeFieldData(2, StrToRaw(UniikkiLomakeNimi(r.Arvo)));
    else if (r.Avain == QLatin1String("DB"))
      FHenkEdit->ChangeFieldData(10, IntToVarRaw(Luku(r.Arvo)));
    else if (r.Avain == QLatin1String("LANG"))
      FHenkEdit->ChangeFieldData(11, IntToVarRaw(Luku(r.Arvo)));
    else if (r.Avain == QLatin1String("TYPE"))
      FHenkEdit->ChangeFieldData(160, IntToVarRaw(Luku(r.Arvo)));
    else if (r.Avain == QLatin1String("TAB"))
      SetTabLinkit(r.Arvo);
    else if (r.Avain == QLatin1String("10") || r.Avain == QLatin1String("11"))
      FHenkEdit->ChangeFieldData(r.Avain.toInt(), UnicodeToCodePage(1252, r.Arvo));
    else if (r.Avain == QLatin1String("1001"))
      maaritykseksi(r.Arvo);
  }
  // Here the definition comes apart from the lines and is applied after them, when the register
  // from a DB line is already in field 10.
  if (luettu.Uusi) maaritykseksi(luettu.Maaritys);
}

// The user names the file of the first selected card; the others go into the same folder under
// names made from their own form names. Edits are saved first because the cards are read from the
// register, not from the editor.
void TLomakeRekRuutu::TallennaTiedostoonClick(TObject*) {
  if (!FForm || !FKanta || !TallennaEnsin()) return;
  const TIntegerArray valitut = FForm->Valitut();
  if (valitut.empty()) return;
  std::unique_ptr<TRekKortti> kortti = FKanta->RekKorttiCreate();
  // A card that cannot be read would be written as an empty form.
  if (!kortti->Read(valitut.front())) return;
  TFileRequest pyynto;
  pyynto.Save = true;
  pyynto.Title = LocText(5206, QStringLiteral("Tallenna lomake tiedostoon"));
  pyynto.FileName = LomakkeenTiedostoNimi(RawToStr(kortti->Get(2)));
  pyynto.DefaultExt = QStringLiteral("lom");
  pyynto.OverwritePrompt = true;
  if (!Interaction().File(pyynto) || pyynto.FileName.isEmpty()) return;
  // Each file is written whole or not at all; a failure stops the rest.
  QString tiedosto = pyynto.FileName;
  try {
    KirjoitaLomakeTiedosto(tiedosto, LomakeTiedosto(kortti.get()));
    const QString kansio = ExtractFilePath(pyynto.FileName);
    for (size_t i = 1; i < valitut.size(); ++i) {
      std::unique_ptr<TRekKortti> seuraava = FKanta->RekKorttiCreate();
      // Only the first card's failed read ends the command; a later card that cannot be read is
      // left out and the rest are still written.
      if (!seuraava->Read(valitut[i])) continue;
      const TLomakeTiedostonTiedot tiedot = LomakeTiedosto(seuraava.get());
      tiedosto = VapaaLomakeTiedosto(kansio, tiedot.Nimi);
      KirjoitaLomakeTiedosto(tiedosto, tiedot);
    }
  } catch (const TQuorFileException&) {
    ShowMessageBox(Format(LocText(8776, QStringLiteral("Tiedoston %s kirjoitus epäonnistui")), {tiedosto}),
                   LocText(2605, QStringLiteral("Virhe tallennuksessa!")), MB_OK | MB_ICONERROR);
  }
}
