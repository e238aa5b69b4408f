/*
 * Collects the choices for an export to Vakri or Untis, fetches the finished content from the
 * server in one call, and writes it to disk. Vakri mode stores the content as one file, while
 * Untis mode cuts it at its header lines into several files in a folder. The mode must be set
 * before the window is first shown, because the texts and the meaning of the path field are
 * settled then. The folder is checked before the server is asked, and the reply is unpacked before
 * a file is opened.
 */
#include "registry/national/zuvuzur.h"

#include <QStringList>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/SysInfo.h"
#include "record/kenttanum.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/national/siirto.h"
#include "session/ClientSettings.h"
#include "session/CliTalk.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"

// Builds the controls without most of their texts, since FUntis is set only after construction;
// FormShow fills them in.
Tvakrienform::Tvakrienform(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("vakrienform"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poOwnerFormCenter);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(425), ScaleByDpi(330));

  RyhmaFrame = LuoNimetty<TGroupBox>(this, this, QStringLiteral("RyhmaFrame"), 8, 8, 409, 126);
  int rivi = 0;
  // Each call takes the next row, so the order of the calls is the order on screen: the tops are
  // 20, 40, 60, 80 and 100.
  auto ruutu = [this, &rivi](const char* Nimi) {
    return LuoNimetty<TCheckBox>(this, RyhmaFrame, QString::fromLatin1(Nimi), 12, 20 + 20 * rivi++, 385, 17);
  };
  SplitBox = ruutu("SplitBox");
  EiKurNro = ruutu("EiKurNro");
  VanhatVal = ruutu("VanhatVal");
  KutsNimet = ruutu("KutsNimet");
  KutsNimet->SetChecked(true);
  VainYksiLuokka = ruutu("VainYksiLuokka");
  VainYksiLuokka->OnClick = [this](TObject* s) { VainYksiLuokkaClick(s); };

  // The two empty items reserve the places that FormShow later fills with Put(0) and Put(1). The
  // first is preselected, so the transfer code finds a choice even if the user touches nothing.
  auto ryhma = [this](const char* Nimi, int Vasen, int Leveys) {
    auto* r = LuoNimetty<TRadioGroup>(this, this, QString::fromLatin1(Nimi), Vasen, 141, Leveys, 66);
    r->Items()->Add(QString());
    r->Items()->Add(QString());
    r->SetItemIndex(0);
    return r;
  };
  LuokkaFrame = ryhma("LuokkaFrame", 8, 200);
  OppFrame = ryhma("OppFrame", 216, 201);

  TiedostoFrame = LuoNimetty<TGroupBox>(this, this, QStringLiteral("TiedostoFrame"), 8, 214, 409, 52);
  FileEdit = LuoNimetty<TEdit>(this, TiedostoFrame, QStringLiteral("FileEdit"), 12, 20, 385, 21);
  // The user's own documents folder stands where the original offered a
  // folder of the system drive.
  FileEdit->SetText(IncludeTrailingPathDelimiter(GetDocumentsFolder()) + QStringLiteral("zuvuzur.kh"));

  Vakri7 = LuoNimetty<TCheckBox>(this, this, QStringLiteral("Vakri7"), 12, 298, 120, 17);
  Vakri7->SetCaption(QStringLiteral("Vakri7"));
  Vakri7->SetVisible(false);

  auto nappi = [this](const char* Nimi, int Vasen) {
    return LuoNimetty<TButton>(this, this, QString::fromLatin1(Nimi), Vasen, 294, 80, 25);
  };
  SiirtoNappi = nappi("SiirtoNappi", 249);
  SiirtoNappi->OnClick = [this](TObject* s) { SiirtoNappiClick(s); };
  PaluuNappi = nappi("PaluuNappi", 337);
  PaluuNappi->OnClick = [this](TObject* s) { PaluuNappiClick(s); };
  PaluuNappi->SetCancel(true);

  OnShow = [this](TObject* s) { FormShow(s); };
}

// FNaytetty limits this to the first showing. A second run in Untis mode would wipe the folder the
// user has typed.
void Tvakrienform::FormShow(TObject*) {
  if (FNaytetty) return;
  FNaytetty = true;
  if (FUntis) {
    SetCaption(LocText(4741, QStringLiteral("Tiedonsiirto Untikseen")));
    TiedostoFrame->SetCaption(LocText(4740, QStringLiteral("Tallennushakemisto")));
    // The field holds a folder in this mode, so the file path set by the constructor is cleared.
    // Left empty, it is turned down by SiirtoNappiClick.
    FileEdit->SetText(QString());
    SplitBox->SetEnabled(false);
  } else {
    SetCaption(LocText(4762, QStringLiteral("Tiedonsiirto Vakri Q5:een")));
    TiedostoFrame->SetCaption(LocText(4757, QStringLiteral("Vakri Q5 siirtotiedosto")));
    SplitBox->SetEnabled(true);
  }
  LuokkaFrame->SetCaption(LocText(4761, QStringLiteral("Opiskelijoiden luokka")));
  LuokkaFrame->Items()->Put(0, LocText(4756, QStringLiteral("Opiskelijat nykyisillä luokillaan")));
  LuokkaFrame->Items()->Put(1, LocText(4755, QStringLiteral("Simuloi luokaltasiirtoa")));
  OppFrame->SetCaption(LocText(4760, QStringLiteral("Siirrettävät opiskelijat")));
  OppFrame->Items()->Put(0, LocText(4754, QStringLiteral("Kaikki arkistoimattomat")));
  OppFrame->Items()->Put(1, LocText(4753, QStringLiteral("Rekisteriruutuun haetut")));
  RyhmaFrame->SetCaption(LocText(4749, QStringLiteral("Muut tiedonsiirron asetukset")));
  SplitBox->SetCaption(LocText(4750, QStringLiteral("Yhdistä ryhmät yli luokkarajojen")));
  VanhatVal->SetCaption(LocText(4748, QStringLiteral("Siirrä myös edellisten vuosien valinnat")));
  KutsNimet->SetCaption(LocText(4747, QStringLiteral("Siirrä opiskelijoiden ja opettajien kutsumanimet")));
  EiKurNro->SetCaption(LocText(4744, QStringLiteral("Poista lyhenteistä kurssinumerot")));
  VainYksiLuokka->SetCaption(LocText(4759, QStringLiteral("Siirrä kaikki opiskelijat yhteiselle luokalle")));
  SiirtoNappi->SetCaption(LocText(43, QStringLiteral("Siirrä")));
  PaluuNappi->SetCaption(LocText(34, QStringLiteral("Paluu")));
  TVuDerovuTalk* talk = SelkarTalk();
  // While the box stays hidden it stays unchecked, and the type letter then follows FUntis alone.
  Vakri7->SetVisible(talk && talk->Settings().SekoitusMode);
}

// Keeps the box and FYhteinenLuokka in step: unticking forgets the name, and ticking without
// ending up with a name takes the tick away again.
void Tvakrienform::VainYksiLuokkaClick(TObject*) {
  if (!VainYksiLuokka->Checked()) {
    FYhteinenLuokka.clear();
    return;
  }
  // The dialog edits a copy, so cancelling leaves the stored name as it was.
  QString luokka = FYhteinenLuokka;
  if (AskText(LocText(4758, QStringLiteral("Anna Vakriin siirrettävän luokan nimi")), luokka, this))
    FYhteinenLuokka = luokka;
  if (FYhteinenLuokka.isEmpty()) VainYksiLuokka->SetChecked(false);
}

void Tvakrienform::PaluuNappiClick(TObject*) { Close(); }

// The name comes from the server's content and is appended to the chosen folder, so it must be a
// bare file name: "a.txt" passes, "x/a.txt" and ".." do not.
bool ZuvuzurTiedostoNimiOk(const QString& Nimi) {
  if (Nimi.trimmed().isEmpty() || Nimi == QLatin1String(".") || Nimi == QLatin1String("..")) return false;
  if (Nimi.contains(u'/') || Nimi.contains(u'\\') || Nimi.contains(u':') || Nimi.contains(QChar(0))) return false;
  return true;
}

namespace {

// The content and the messages: two parts of a 32-bit length each.
bool PuraZuvuzurVastaus(const QByteArray& Vastaus, QByteArray& Sisalto, QString& Viestit) {
  if (Vastaus == "ERROR" || Vastaus.size() < 8) return false;
  // Positions count from 1. With 10 bytes of content and 3 of messages the reply has 21 bytes: the
  // first length is at 1, the second at 15, and the limits are 13 and 3. Both lengths are checked
  // before anything is unpacked, so the out parameters stay untouched on failure.
  const int32_t n = RawPosToInt(Vastaus, 1);
  if (n < 0 || n > Vastaus.size() - 8) return false;
  const int32_t m = RawPosToInt(Vastaus, 5 + n);
  if (m < 0 || m > Vastaus.size() - 8 - n) return false;
  int pos = 1;
  Sisalto = UnpackLen32(Vastaus, pos);
  Viestit = RawToStr(UnpackLen32(Vastaus, pos));
  return true;
}

}  // namespace

void Tvakrienform::SiirtoNappiClick(TObject*) {
  TVakriSiirtoOpts optiot;
  if (LuokkaFrame->ItemIndex() == 1) optiot.Include(ksSimuloiLuokalta);
  if (VanhatVal->Checked()) optiot.Include(ksVanhatValinnat);
  if (SplitBox->Checked()) optiot.Include(ksYhdistaRyhmat);
  if (EiKurNro->Checked()) optiot.Include(ksPoistaKurssiNrot);
  // The option is the reverse of the box: it is sent when the box is not ticked.
  if (!KutsNimet->Checked()) optiot.Include(ksEikutsumaNimea);
  // Stays empty unless the second choice is selected and a register window with a list was given;
  // otherwise it holds the list's card numbers one after another.
  QByteArray oppilaat;
  if (OppFrame->ItemIndex() == 1)
    if (TNumListBox* lista = FRekRuutu ? FRekRuutu->IsantaNimiLista() : nullptr)
      for (int i = 0; i < lista->Count(); ++i) oppilaat += IntToRaw(lista->GetNum(i));
  // A ticked Vakri7 goes before the mode.
  const char tyyppi = Vakri7->Checked() ? '7' : FUntis ? 'U' : 'K';

  const QString polku = FileEdit->Text();
  // Trailing blanks of a folder name are not part of it (as Windows reads
  // the name); the save drops them too.
  QString kansio = FUntis ? polku : ExtractFilePath(polku);
  while (!kansio.isEmpty() && kansio.back().isSpace()) kansio.chop(1);
  // A bare file name has no folder part and is refused here too. The window stays open so that the
  // path can be corrected.
  if (kansio.trimmed().isEmpty() || !DirectoryExists(kansio)) {
    ShowMessageBox(Format(LocText(4752, QStringLiteral("Hakemistoa %s ei löydy!")), {kansio}),
                   LocText(5311, QStringLiteral("Tarkista hakemiston oikeellisuus")), MB_OK | MB_ICONWARNING);
    return;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  QByteArray sisalto;
  QString viestit;
  {
    // Both objects live only to the end of this block, so they are gone before the message list
    // and the saving.
    TCursorScope kursori;
    TSiirtoVuzir vuzir;
    try {
      const QByteArray vastaus = talk->SiirraZuvuzur(optiot, oppilaat, tyyppi, FYhteinenLuokka, 0, QString());
      // A refusal ("ERROR") or a cut reply must not be saved as the content.
      if (!PuraZuvuzurVastaus(vastaus, sisalto, viestit))
        throw Exception(LocText(4637, QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä.")));
    } catch (const Exception& e) {
      // Nothing was written; the window stays for another try.
      Application->ShowException(e);
      return;
    }
  }
  // Every kind of line break becomes one '\n', and empty parts are skipped: "A\r\n\r\nB\r" gives
  // the two rows A and B. The list is therefore shown only when there is some text.
  viestit.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  viestit.replace(u'\r', u'\n');
  TSafeStringList rivit;
  for (const QString& r : viestit.split(u'\n', Qt::SkipEmptyParts)) rivit.Add(r);
  if (rivit.Count() > 0)
    ShowMessageList(FUntis ? LocText(6088, QStringLiteral("Virheitä tiedonsiirrossa Untikseen"))
                           : LocText(6094, QStringLiteral("Virheitä tiedonsiirrossa Vakriin")),
                    &rivit, 100, moAuto);
  // Set before the saving, so Siirretty tells that the server delivered the content, not that a
  // file was written. Messages from the server do not stop the saving either.
  FSiirretty = true;
  const bool ok = FUntis ? TallennaUntisTiedostot(sisalto, polku) : TallennaTiedosto(sisalto, polku);
  if (ok)
    ShowMessageBox(LocText(4751, QStringLiteral("Siirtotiedosto muodostettu. \r\nTiedostopolku:")) +
                       QStringLiteral("\r\n") + polku,
                   LocText(4746, QStringLiteral("Tiedonsiirto suoritettu")), MB_OK | MB_ICONINFORMATION);
  // The window closes after a failed save as well; the save functions have shown their own error
  // by then.
  Close();
}

// Writes the bytes unchanged. The target name gets its new content through the rename, so Commit
// has to be the last step.
bool Tvakrienform::TallennaTiedosto(const QByteArray& Sisalto, const QString& Tiedosto) {
  try {
    TQuorFileWriter w(Tiedosto, csAnsi);
    w.SetWriteThenRename(true);
    w.SetNoBOM(true);
    w.Open();
    w.WriteRaw(Sisalto);
    w.Commit();
    return true;
  } catch (const Exception&) {
    ShowMessageBox(LocText(4743, QStringLiteral("En voinut tallentaa tiedostoon")) + Tiedosto,
                   LocText(4742, QStringLiteral("Tarkista siirtotiedoston oikeellisuus")), MB_OK | MB_ICONERROR);
    return false;
  }
}

bool Tvakrienform::TallennaUntisTiedostot(const QByteArray& Sisalto, const QString& Kansio) {
  QString kansio = Kansio;
  while (!kansio.isEmpty() && kansio.back().isSpace()) kansio.chop(1);
  // An empty folder is left empty, since a lone delimiter would point to the root.
  if (!kansio.isEmpty()) kansio = IncludeTrailingPathDelimiter(kansio);
  QByteArray data = Sisalto;
  // Only the part before the first zero byte is used.
  if (const qsizetype nolla = data.indexOf('\0'); nolla >= 0) data.truncate(nolla);
  // The writer and the name are declared outside the try block because the error branch needs
  // both.
  std::unique_ptr<TQuorFileWriter> w;
  QString nimi;
  try {
    qsizetype alku = 0;
    while (alku < data.size()) {
      qsizetype loppu = alku;
      while (loppu < data.size() && data[loppu] != '\r' && data[loppu] != '\n') ++loppu;
      const QString rivi = RawToStr(data.mid(alku, loppu - alku));
      alku = loppu;
      // CR LF, a lone CR and a lone LF each end one line. In "ab\r\ncd" the line ends at 2 and the
      // next starts at 4. An empty line inside a file is kept.
      if (alku < data.size() && data[alku] == '\r') ++alku;
      if (alku < data.size() && data[alku] == '\n' && (alku == loppu || data[alku - 1] == '\r')) ++alku;
      if (rivi.startsWith(QLatin1String("#FILE "))) {
        // The previous file is complete only when the next header arrives, so it is committed
        // here, before its writer is replaced.
        if (w) w->Commit();
        w.reset();
        nimi = rivi.mid(6);
        if (!ZuvuzurTiedostoNimiOk(nimi)) throw TQuorFileException(nimi);
        w = std::make_unique<TQuorFileWriter>(kansio + nimi, csAnsi);
        w->SetWriteThenRename(true);
        w->SetNoBOM(true);
        w->Open();
        continue;
      }
      // Text before the first header, even an empty line, belongs to no file and ends the save.
      if (!w) throw TQuorFileException(QString());
      w->WriteTextLine(rivi);
    }
    // The last file has no header after it to trigger its commit.
    if (w) w->Commit();
    return true;
  } catch (const Exception&) {
    // The file being written is dropped whole; the ones done stay.
    w.reset();
    ShowMessageBox(LocText(4743, QStringLiteral("En voinut tallentaa tiedostoon")) + kansio + nimi,
                   LocText(5311, QStringLiteral("Tarkista hakemiston oikeellisuus")), MB_OK | MB_ICONERROR);
    return false;
  }
}

// Both setters must come before ShowModal, which returns only when the window has closed. RekRuutu
// is borrowed and may be null, in which case no student list is sent. The form is destroyed on
// return.
bool AvaaVakrienForm(TCustomForm* Ikkuna, THenkEditIsanta* RekRuutu, bool Untis) {
  auto f = std::make_unique<Tvakrienform>(Ikkuna);
  f->SetRekRuutu(RekRuutu);
  f->SetUntis(Untis);
  f->ShowModal();
  return f->Siirretty();
}
