// The export run: card values fetched in batches and written through a
// transfer-file writer (or into the preview), the preview's save, query
// exports run by the server, and the file-name placeholders.
#include <QRegularExpression>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/CodePages.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "platform/SysInfo.h"
#include "record/kanta.h"
#include "registry/transfers/FromSelkar.h"
#include "registry/transfers/HaeTulData.h"
#include "registry/transfers/Savers.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Cards fetched per request.
constexpr int32_t kErakoko = 200;

// Only parentheses that directly follow the first Merkki are read as a format. They are cut out of
// the name, and then every Merkki in it gets the same text: at 14:05, "a$TIME(hhnn).txt" becomes
// "a1405.txt". Parentheses that are never closed stay in the name and the default format is used.
QString KorvaaAika(QString Nimi, const QString& Merkki, const QString& Oletus, TDateTime Nyt) {
  const qsizetype p = Nimi.indexOf(Merkki);
  if (p < 0) return Nimi;
  QString muoto = Oletus;
  const qsizetype alku = Nimi.indexOf(QLatin1Char('('));
  if (alku == p + Merkki.size()) {
    const qsizetype loppu = Nimi.indexOf(QLatin1Char(')'), alku);
    if (loppu > alku) {
      muoto = Nimi.mid(alku + 1, loppu - alku - 1);
      Nimi.remove(alku, loppu - alku + 1);
    }
  }
  QString teksti;
  try {
    // A format taken from the name may be malformed; the export then goes on with the default one
    // instead of failing.
    teksti = FormatDateTime(muoto, Nyt);
  } catch (const Exception&) {
    teksti = FormatDateTime(Oletus, Nyt);
  }
  Nimi.replace(Merkki, teksti);
  return Nimi;
}

// The pattern tries "\r\n" first so that the pair counts as one break. The last line's own break
// leaves an empty tail, which is dropped: "a\r\n\r\nb\r\n" gives "a", "" and "b". Empty data gives
// no lines at all.
QStringList DataRivit(const QString& Data) {
  QStringList r = Data.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (!r.isEmpty() && r.back().isEmpty()) r.removeLast();
  return r;
}

void Tiedostovirhe(TCustomForm* Omistaja) {
  OptionRequest(LocText(5111, QStringLiteral("Siirtotiedostoa ei voi luoda.")),
                LocText(228, QStringLiteral("Virhe tallennuksessa")), nullptr, 0, 0, false, IDI_ERROR, Omistaja);
}

// Which cards of the export order a failed batch held, as numbers only.
QString EranKortit(size_t Alku, size_t Loppu, size_t Kaikki) {
  // Alku counts from zero and Loppu is one past the end, so only Alku is raised: 200, 400 and 450
  // give "201-400 / 450".
  return QStringLiteral("%1-%2 / %3").arg(Alku + 1).arg(Loppu).arg(Kaikki);
}

}  // namespace

QString KorvaaTiedostoNimi(const QString& Nimi, const TTiedostoNimiArvot& Arvot) {
  QString n = Nimi;
  // Values from the server never add folders to the name.
  n.replace(QStringLiteral("$SCHOOLID"), RemoveInvalidFileNameChars(Arvot.KouluId));
  // $SCHOOL is also the start of $SCHOOLID, so the longer placeholder has to be gone by now; the
  // other way round "$SCHOOLID" would become the school's name followed by "ID".
  n.replace(QStringLiteral("$SCHOOL"), RemoveInvalidFileNameChars(Arvot.Koulu));
  n = KorvaaAika(n, QStringLiteral("$DATE"), QStringLiteral("dd\".\"mm\".\"yyyy"), Arvot.Nyt);
  n = KorvaaAika(n, QStringLiteral("$TIME"), QStringLiteral("hh.nn.ss"), Arvot.Nyt);
  // Trailing slashes go so that a name such as "$USERPROFILE/list.txt" gets a single one. A lone
  // "/" is kept.
  QString dokumentit = Arvot.Dokumentit;
  while (dokumentit.endsWith(QLatin1Char('/')) && dokumentit.size() > 1) dokumentit.chop(1);
  n.replace(QStringLiteral("$USERPROFILE"), dokumentit);
  return n;
}

TTiedostoNimiArvot TFromSelkarForm::TiedostoNimiArvot() const {
  TTiedostoNimiArvot a;
  a.Nyt = Now();
  a.Dokumentit = GetDocumentsFolder();
  // The school-information card read as it stands now.
  TClientKannat* kannat = ClientKannat();
  TKanta* tiedot = kannat ? kannat->Known(TKnownKanta::KoulunTiedot) : nullptr;
  TVuDerovuTalk* talk = SelkarTalk();
  const int32_t koulu = talk && talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0;
  if (tiedot) {
    std::unique_ptr<TRekKortti> k = tiedot->RekKorttiCreate();
    // A session without a school index uses card 1. If the card can't be read, Koulu and KouluId
    // stay empty and their placeholders simply vanish from the name.
    if (k->Read(koulu == 0 ? 1 : koulu)) {
      a.Koulu = k->GetText(2);
      a.KouluId = k->GetText(5);
    }
  }
  return a;
}

// The finished name replaces the pattern in FFromSelkar, so date and time are fixed at the first
// call and later calls start from the finished name.
QString TFromSelkarForm::TiedostoNimi() {
  const QString n = KorvaaTiedostoNimi(FFromSelkar->Tiedosto(), TiedostoNimiArvot());
  FFromSelkar->SetTiedosto(n);
  return n;
}

void TFromSelkarForm::SetTiedostoNimi(const QString& Value) { FFromSelkar->SetTiedosto(Value); }

// ---------------------------------------------------------------------------
// Transfer definitions

void TFromSelkarForm::NaytaTiedonsiirto() {
  TCustomFromSiirto& s = *FFromSelkar;
  if (s.PQSiirto()) {
    SuoritaKysely();
    return;
  }
  std::unique_ptr<TCustomSaver> saver;
  switch (s.Tyyppi()) {
    case 1: saver = std::make_unique<TSelkar3Saver>(); break;
    case 2: saver = std::make_unique<TVakioSaver>(); break;
    case 3: saver = std::make_unique<TErotinSaver>(); break;
    default: saver = std::make_unique<TSelkar4Saver>(); break;
  }
  saver->SetKentat(s.KenttaLista());
  // An empty file name is what makes a run a preview. A read-only transfer gets one whatever name
  // it carries, and its placeholders are then not filled until TallennaEsikatselu asks for the
  // name.
  saver->SetFilename(s.ReadOnly() ? QString() : TiedostoNimi());
  saver->SetSender(TiedostoNimiArvot().Koulu);
  saver->SetErotin(s.Erotinmerkki());
  saver->SetLainausmerkit(s.Lainausmerkit());
  saver->SetKenttanimet(s.Kenttanimet());
  FSiirtoData->Clear();
  saver->SetTulosLista(FSiirtoData.get());
  if (s.Merkkisarja() >= 0 && s.Merkkisarja() <= 3) saver->SetMerkkisarja(static_cast<TSiirtoCharSet>(s.Merkkisarja()));
  const QString kanta = FKanta ? FKanta->Nimi() : s.KantaNimi();
  if (kanta.compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0)
    saver->SetSiirtoRek(QStringLiteral("1"));
  else if (kanta.compare(QLatin1String("OptHenk"), Qt::CaseInsensitive) == 0)
    saver->SetSiirtoRek(QStringLiteral("2"));
  else if (kanta.compare(QLatin1String("HneHenk"), Qt::CaseInsensitive) == 0)
    saver->SetSiirtoRek(QStringLiteral("3"));
  bool virhe = false;
  {
    TCursorScope odota(crHourGlass);
    virhe = SuoritaSiirto(saver.get());
  }
  // Read now, as the saver is gone after the next line.
  const bool esikatselu = saver->Filename().isEmpty();
  saver.reset();
  // A failed run went back to the cards: its partial lines are not cards.
  if (virhe) return;
  if (esikatselu)
    for (int i = 0; i < FSiirtoData->Count(); ++i) SaverList->AddItem(FSiirtoData->Get(i), i);
  // The step stays at Tiedonsiirto while the preview is shown; the button now saves it, and the
  // step moves on only when TallennaEsikatselu has written the file.
  if (s.ReadOnly() || esikatselu) {
    SaverList->SetItemIndex(-1);
    Seuraava->SetCaption(LocText(1, QStringLiteral("Tallenna")));
    Seuraava->OnClick = [this](TObject* S) { TallennaEsikatselu(S); };
    return;
  }
  s.SetVaihe(TFromSiirtoVaihe::Tallennus);
  NaytaVaihe();
}

// Returns true on failure, and by then the user has been told and the wizard has gone one step
// back. For each card it adds one value per field and flushes them before the next card; Sulje
// finishes the output after the last one.
bool TFromSelkarForm::SuoritaSiirto(TCustomSaver* Saver) {
  TCustomFromSiirto& s = *FFromSelkar;
  FPuuttuvat.clear();
  THaeTulData haku;
  haku.SetKanta(FKanta);
  const std::vector<TFrKentta*> kentat = s.KenttaLista();
  // The field's place in the list is also its number in the request, which is how GetIndexTieto
  // finds it later. A field with an empty definition is fixed text: it is not requested, and its
  // RawNimi is written for each card.
  for (size_t i = 0; i < kentat.size(); ++i)
    if (!kentat[i]->Maaritys().isEmpty()) haku.AddKentta(static_cast<int32_t>(i), kentat[i]->Maaritys());
  const TPikaHakuOsumat& kortit = s.RekKortit();
  const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
  auto takaisin = [this] {
    EdellinenClick(nullptr);
    return true;
  };
  // With 450 cards the batches are 0-199, 200-399 and 400-449; std::min cuts the last one short.
  // Without cards there is no request, but Sulje is still called.
  for (size_t alku = 0; alku < kortit.size(); alku += kErakoko) {
    const size_t loppu = std::min(kortit.size(), alku + kErakoko);
    TIntegerArray era;
    for (size_t i = alku; i < loppu; ++i) era.push_back(kortit[i].Numero);
    try {
      haku.Hae(era, kieli);
    } catch (const Exception& e) {
      // The batch the server refused is named; nothing is written.
      OptionRequest(LocText(5111, QStringLiteral("Siirtotiedostoa ei voi luoda.")) + QStringLiteral("\r\n") +
                        e.Message() + QStringLiteral("\r\n") + EranKortit(alku, loppu, kortit.size()),
                    LocText(228, QStringLiteral("Virhe tallennuksessa")), nullptr, 0, 0, false, IDI_ERROR, this);
      return takaisin();
    }
    // Answers are matched to cards by position: with 200 cards asked for and 198 answered, the
    // last two are listed as missing.
    for (size_t j = 0; j < era.size(); ++j) {
      // A card the reply left out is reported, not written as blanks.
      if (static_cast<int32_t>(j) >= haku.VastausCount()) {
        FPuuttuvat.push_back(era[j]);
        continue;
      }
      for (size_t i = 0; i < kentat.size(); ++i)
        Saver->Add(static_cast<int32_t>(i), kentat[i]->Maaritys().isEmpty()
                                                ? kentat[i]->RawNimi()
                                                : haku.GetIndexTieto(static_cast<int32_t>(j), static_cast<int32_t>(i)));
      try {
        Saver->Flush();
      } catch (const TQuorFileException&) {
        Tiedostovirhe(this);
        return takaisin();
      }
    }
  }
  try {
    Saver->Sulje();
  } catch (const TQuorFileException&) {
    Tiedostovirhe(this);
    return takaisin();
  }
  // Missing cards only give a warning; the lines of the others are kept and the run counts as
  // successful.
  if (!FPuuttuvat.empty()) {
    QStringList numerot;
    for (int32_t k : FPuuttuvat) numerot << QString::number(k);
    OptionRequest(LocText(4637, QStringLiteral("Serveri sai virheilmoituksen tiedon hakemisen yhteydessä.")) +
                      QStringLiteral("\r\n") + numerot.join(QStringLiteral(", ")),
                  LocText(235, QStringLiteral("Tiedonsiirto Selkarista")), nullptr, 0, 0, false, IDI_WARNING, this);
  }
  return false;
}

bool TFromSelkarForm::KysyTallennusNimi(const QString& Ehdotus, const QString& Oletuspaate, QString& Valittu) {
  // The dialog is shared with the export of a definition: its title and
  // .tds filter must not carry over to a transfer file.
  SaveDialog->SetTitle(QString());
  SaveDialog->SetFilter(QString());
  SaveDialog->SetFilterIndex(1);
  SaveDialog->SetFileName(Ehdotus);
  SaveDialog->SetInitialDir(ExtractFilePath(Ehdotus));
  SaveDialog->SetDefaultExt(Oletuspaate);
  SaveDialog->SetOptions(TOpenOptions{ofHideReadOnly, ofOverwritePrompt, ofEnableSizing});
  if (!SaveDialog->Execute()) return false;
  Valittu = SaveDialog->FileName();
  return true;
}

void TFromSelkarForm::TallennaEsikatselu(TObject*) {
  TCustomFromSiirto& s = *FFromSelkar;
  QString nimi;
  if (!KysyTallennusNimi(TiedostoNimi(), QString(), nimi)) return;
  // 3 is UTF-8, the fourth entry of the character set list; the lines of the other sets go back
  // through the Windows code page.
  const bool utf = s.Merkkisarja() == 3;
  s.SetTiedosto(nimi);
  try {
    TCursorScope odota(crHourGlass);
    TQuorFileWriter w(nimi, utf ? csUtf : csAnsi);
    w.SetWriteThenRename(true);
    w.Open();
    // The lines hold the writer's bytes: they go back as they came.
    for (int i = 0; i < FSiirtoData->Count(); ++i)
      w.WriteRawLine(utf ? FSiirtoData->Get(i).toUtf8() : UnicodeToCodePage(CP_ACP, FSiirtoData->Get(i)));
    w.Commit();
  } catch (const TQuorFileException&) {
    Tiedostovirhe(this);
    return;
  }
  // A supplied definition goes straight to the end and the wizard closes
  // without a further message.
  SeuraavaClick(nullptr);
}

// ---------------------------------------------------------------------------
// Query exports

void TFromSelkarForm::SuoritaKysely() {
  // The file is opened before the query is sent, so a name that can't be written costs no server
  // run. Replies are written as they arrive, and Commit comes only after the last one. A file
  // error returns the wizard to the first step, a query error closes it.
  TCustomFromSiirto& s = *FFromSelkar;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TCursorScope odota(crHourGlass);
  QString nimi = TiedostoNimi();
  const QString kansio = ExtractFilePath(nimi);
  if (kansio.isEmpty() || !DirectoryExists(kansio)) {
    QString paate = ExtractFileExt(nimi);
    if (paate.startsWith(QLatin1Char('.'))) paate.remove(0, 1);
    QString valittu;
    if (!KysyTallennusNimi(nimi, paate, valittu)) return;
    s.SetTiedosto(valittu);
    nimi = valittu;
  }
  auto tiedostovirhe = [this, &s] {
    Tiedostovirhe(this);
    s.SetVaihe(TFromSiirtoVaihe::Alku);
    NaytaVaihe();
  };
  TQuorFileWriter w(nimi, s.QueryMerkkiSarja());
  w.SetWriteThenRename(true);
  try {
    w.Open();
  } catch (const TQuorFileException&) {
    tiedostovirhe();
    return;
  }
  // Only this first call carries the query; the loop below continues the same run with the
  // ServerInstanceIdx of the latest reply.
  TSQExportResult r = talk->TeeQueryKysely(s.QueryText(), s.RekKorttiHaku(), s.Nimi(), 0, s.Kortti());
  for (;;) {
    if (r.State == sqError || !r.Errors.isEmpty()) {
      OptionRequest(LocText(6456, QStringLiteral("Virhe tiedonsiirron määrittelyssä. Tarkista SelkarQuery-kyselyn "
                                                 "määritykset.")),
                    LocText(4182, QStringLiteral("Virhe tiedonsiirrossa")), nullptr, 0, 0, false, IDI_WARNING, this);
      Close();
      return;
    }
    try {
      for (const QString& rivi : DataRivit(r.Data)) w.WriteTextLine(rivi);
    } catch (const TQuorFileException&) {
      tiedostovirhe();
      return;
    }
    // Tested after the write, since the finishing reply can carry lines too.
    if (r.State == sqFinished) break;
    r = talk->TeeQueryKysely(QString(), QString(), QString(), r.ServerInstanceIdx, 0);
  }
  try {
    w.Commit();
  } catch (const TQuorFileException&) {
    tiedostovirhe();
    return;
  }
  s.SetVaihe(TFromSiirtoVaihe::Tallennus);
  NaytaVaihe();
}

// ---------------------------------------------------------------------------

void AvaaFromSelkarForm(TKanta* Kanta, const TIntegerArray& Valitut, TCustomForm* Keskelle) {
  // ShowModal returns when the window closes, so the unique_ptr can hold a form that has no owner.
  // The selection and the register are set first because FormShow reads FKanta.
  if (!Kanta) return;
  auto f = std::make_unique<TFromSelkarForm>(nullptr);
  f->SetValitut(Valitut);
  f->SetKanta(Kanta);
  CenterForm(f.get(), Keskelle);
  f->ShowModal();
}
