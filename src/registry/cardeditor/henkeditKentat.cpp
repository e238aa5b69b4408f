// The field controls of the card editor: which control each laid-out field
// gets, how it is placed, configured and wired, and the fetches of link
// fields and the copy-instruction check that belong to the controls.
#include <QStringList>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/mover.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "controls/skctrlsSumma.h"
#include "controls/Tilakone.h"
#include "controls/enhctrls.h"
#include "platform/Format.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/henkedit.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

bool NimiOn(TKanta* Kanta, const char* Nimi) {
  return Kanta && Kanta->Nimi().compare(QLatin1String(Nimi), Qt::CaseInsensitive) == 0;
}

// Compares the register objects themselves, not their names. The null test on Kanta keeps an unset
// register from matching a known one that is not found.
bool KnownOn(TKanta* Kanta, TKnownKanta K) {
  TClientKannat* l = ClientKannat();
  return Kanta && l && l->Known(K) == Kanta;
}

// The type word by field number where a register decides it.
QString TyyppiRekisterista(TKanta* Kanta, int32_t Numero, const QString& Tyyppi, bool& OpsiChk) {
  // The returned word replaces the one in the layout, and a leading 2 asks AddControl for a
  // multi-row field. The test for 60007 comes first, so it holds in every register.
  static const int32_t kAakkKoulu[] = {410, 415, 590, 1160, 5110, 5120, 5210, 5220};
  if (Numero == 60007) return QStringLiteral("txt");
  if (NimiOn(Kanta, "KoulunTiedot")) {
    if (Numero == 949) return QStringLiteral("opt");
    for (int32_t n : kAakkKoulu)
      if (n == Numero) return QStringLiteral("2aakk");
  }
  if (KnownOn(Kanta, TKnownKanta::OppHenk) && Numero == 1001) {
    // Set only for this register. HneHenk below gets the same control type without turning on the
    // editor's FHenkOpsiChkMode.
    OpsiChk = true;
    return QStringLiteral("opsichk");
  }
  if (NimiOn(Kanta, "HneHenk") && Numero == 1000) return QStringLiteral("opsichk");
  if (NimiOn(Kanta, "scheduling")) {
    if (Numero == 22 || Numero == 31 || Numero == 32 || Numero == 40) return QStringLiteral("aakk");
    if (Numero == 41 || Numero == 42 || Numero == 43) return QStringLiteral("2aakk");
  }
  if (NimiOn(Kanta, "ownloaders") && Numero == 61) return QStringLiteral("2aakk");
  return Tyyppi;
}

// A whole number of a copy instruction's part; 0 when it is not one.
int32_t KentanKokonaisluku(const QString& S) {
  // Text such as "12a", an empty string or a number beyond 32 bits gives 0. The callers accept
  // only values above 0, so no separate error result is needed.
  bool ok = false;
  const int32_t n = S.toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

// A code that the parser recognises as a search becomes a check-box sum, and this is tested before
// the help prefix. The prefix includes the opening quote, so S4HELP without it gives a plain sum.
QString THenkEdit::SummaTyyppi(const QString& HakuKoodi) const {
  TTilakone t;
  t.SetKanta(FKanta);
  t.SetHakurivi(HakuKoodi);
  if (t.IsHaku()) return QStringLiteral("chksumma");
  if (HakuKoodi.startsWith(QStringLiteral("\"S4HELP"))) return QStringLiteral("ohjesumma");
  return QStringLiteral("summa");
}

// Builds one control from its layout record. Kentta is the register's field definition; without it
// the record may be a TSummaKentta, which brings its own number, and anything else gets -1.
// Returns null when there is no layout record or its type is unknown, so callers must check the
// result.
TCaptionControl* THenkEdit::AddControl(TKenttaMaaritys* Kentta, TAluKentta* AKentta) {
  if (!AKentta) return nullptr;
  auto* summaAlu = Kentta ? nullptr : dynamic_cast<TSummaKentta*>(AKentta);
  TScrollBox* sivu = FindPage(AKentta->Sivu(), true);
  const int32_t numero = Kentta ? Kentta->Numero() : summaAlu ? summaAlu->Numero() : -1;
  // Must come before the type word is read below, because summaAlu and AKentta are the same
  // object.
  if (summaAlu) summaAlu->SetTyyppi(SummaTyyppi(summaAlu->HakuKoodi()));
  bool opsiChk = false;
  QString tyyppi = TyyppiRekisterista(FKanta, numero, AKentta->Tyyppi().toLower(), opsiChk);
  if (opsiChk) FHenkOpsiChkMode = true;
  // The 2 is only a marker: "2aakk" sets moni and goes on as "aakk", so the chain below compares
  // bare type words.
  const bool moni = tyyppi.startsWith(QLatin1Char('2'));
  if (moni) tyyppi.remove(0, 1);
  const int32_t tyyppiKoodi = Kentta ? Kentta->Tyyppi() : 0;
  bool moniRivi = moni;

  TCaptionControl* c = nullptr;
  // The first three tests look at more than the type word and must stay ahead of the rest. Field
  // 60007, for example, arrives here as "txt" and would otherwise become a text box.
  if (tyyppi == QLatin1String("img") || numero == 60007) {
    c = new TQuorKuva(this);
  } else if (Kentta && IsAvainkoodiKentta(numero, FKanta)) {
    c = new TQuorAvainkoodiEdit(this);
  } else if (ArvSyottoEditori() && numero == 8) {
    // The hours of a study record read as hours and minutes (mode 0): no
    // other display mode is offered to this editor.
    c = new TQuorAikaEdit(this);
  } else if (tyyppi == QLatin1String("txt")) {
    // The first property that matches wins, so a text field with a link register becomes a free
    // link box even if it is also marked as an e-mail or account field.
    if (Kentta && !Kentta->LinkKanta().isEmpty())
      c = new TQuorFreeLinkBox(this);
    else if (Kentta && Kentta->IsYubikey())
      c = new TQuorYubikeyEdit(this);
    else if (Kentta && Kentta->IsEmail())
      c = new TQuorEmailEdit(this);
    else if (Kentta && Kentta->IsTili())
      c = new TQuorIBANEdit(this);
    else
      c = new TQuorEdit(this);
  } else if (tyyppi == QLatin1String("num")) {
    if (Kentta && Kentta->IsKellonaika()) {
      auto* klo = new TQuorKloEdit(this);
      klo->SetFloatMode(true);
      klo->SetTimeSeparator(FormatSettings().TimeSeparator);
      c = klo;
    } else {
      c = new TQuorNumEdit(this);
    }
  } else if (tyyppi == QLatin1String("pvm")) {
    c = new TQuorPvmEdit(this);
  } else if (tyyppi == QLatin1String("sotu")) {
    c = new TQuorSotuEdit(this);
  } else if (tyyppi == QLatin1String("memo")) {
    c = new TQuorMemo(this);
  } else if (tyyppi == QLatin1String("val")) {
    c = new TQuorValintaBox(this);
  } else if (tyyppi == QLatin1String("lnk")) {
    TKanta* linkKanta = Kentta ? Kentta->LinkKantaOsoite() : nullptr;
    if (linkKanta && KnownOn(linkKanta, TKnownKanta::Kurssit))
      c = new TQuorKurssiLinkBox(this);
    else if (Kentta && Kentta->IsBIC())
      c = new TQuorBICLinkBox(this);
    else
      c = new TQuorLinkBox(this);
    // Type code -2 makes a link field multi-row even without the leading 2 in its type word; code
    // 15 does the same for "mur" below.
    moniRivi = moniRivi || tyyppiKoodi == -2;
  } else if (tyyppi == QLatin1String("opsichk")) {
    c = new TQuorOpsiCheckBox(this);
  } else if (tyyppi == QLatin1String("bol")) {
    c = new TQuorCheckBox(this);
  } else if (tyyppi == QLatin1String("mur")) {
    c = new TQuorTextMurto(this);
    moniRivi = moniRivi || tyyppiKoodi == 15;
  } else if (tyyppi == QLatin1String("but")) {
    c = new TQuorButton(this);
  } else if (tyyppi == QLatin1String("pass")) {
    c = new TQuorPasswdEdit(this);
  } else if (tyyppi == QLatin1String("haku")) {
    c = new TQuorHakuRivi(this);
  } else if (tyyppi == QLatin1String("summa")) {
    c = new TQuorSumma(this);
  } else if (tyyppi == QLatin1String("chksumma")) {
    c = new TQuorChkSumma(this);
  } else if (tyyppi == QLatin1String("ohjesumma")) {
    c = new TQuorOhjeSumma(this);
  } else if (tyyppi == QLatin1String("vari")) {
    c = new TQuorColor(this);
  } else if (tyyppi == QLatin1String("viit")) {
    c = new TQuorViiteEdit(this);
  } else if (tyyppi == QLatin1String("opt")) {
    c = new TQuorOptioStringCtrl(this);
  } else if (tyyppi == QLatin1String("aakk")) {
    c = new TQuorAakkostusRivi(this);
  }
  // A layout record of no known type makes no control.
  if (!c) return nullptr;
  c->SetKentta(numero);

  // The definition's multi-row name comes first, and the layout's name is used when that is empty
  // or there is no definition.
  QString otsikko = Kentta ? Kentta->MoniRiviNimi() : QString();
  if (otsikko.isEmpty()) otsikko = AKentta->Nimi();
  c->SetCaption(otsikko);
  c->ReadonlyMode = Kentta ? Kentta->ReadonlyMode() : frmNever;
  LisaaKontrolli(c);
  // The height is taken before the control is placed and written back near the end, so the sizing
  // steps between do not change the row height of a multi-row field.
  const int riviKorkeus = moniRivi ? c->RowHeight() : 0;

  c->SetParent(sivu);
  // Layout positions are scaled and then shifted by the page's scrolling. A scaled top of 300 on a
  // page scrolled by 120 is placed at 180, while SetOrigTop below keeps the unscrolled 300.
  c->SetTop(ScaleByDpi(AKentta->Top()) - sivu->VertScrollBar()->Position());
  c->SetLeft(ScaleByDpi(AKentta->Left()) - sivu->HorzScrollBar()->Position());
  c->SetWidth(ScaleByDpi(AKentta->Width()));
  const bool summa = dynamic_cast<TQuorSumma*>(c) != nullptr;
  // Only these kinds take their height from the layout.
  if (dynamic_cast<TQuorMemo*>(c) || summa || dynamic_cast<TQuorButton*>(c))
    c->SetMemoHeight(ScaleByDpi(AKentta->Height()));
  c->SetOrigTop(ScaleByDpi(AKentta->Top()));
  c->SetMuutokset(FMuutokset.get());

  // The copy-instruction check is wired only to single-row edit controls; a multi-row control gets
  // its leader number instead.
  if (moniRivi) {
    const int32_t leader = Kentta ? Kentta->Leader() : 0;
    c->SetLeaderNum(leader);
    c->SetMultiple(true);
    if (KnownOn(FKanta, TKnownKanta::OppHenk) && (numero == 393 || leader == 393)) c->YOKentta = true;
  } else if (dynamic_cast<TQuorEdit*>(c)) {
    c->OnHenkEditMuutosCheck = [this](TObject* s) { return TarkistaKopiointi(s); };
  }
  // Confirmation handlers are registered by field number. If several carry the same number, the
  // last one stays in force.
  for (const auto& [kentta, vahvistus] : FKenttaVahvistukset)
    if (Kentta && kentta == numero) c->OnConfirmChange = vahvistus;
  c->SetControl3D(Control3D());
  // The handlers here and below hold a bare pointer to this editor, so a control must not raise
  // events after the editor has been destroyed.
  c->OnFocus = [this](TObject* s) { ControlFocus(s); };
  c->OnChange = [this](TObject* s) { KenttaMuuttui(s); };
  c->OnRiviCountChange = [this](TObject* s, int k, int vk) { RiviMaaraMuuttui(s, k, vk); };
  c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    KenttaMouseDown(s, b, sh, x, y);
  };
  c->OnSelectChangeMode = [this](TObject* s) { SelectChangeMode(s); };
  c->Tyyppi = tyyppi;
  c->ReadGroups = AKentta->ReadGroups();
  c->WriteGroups = AKentta->WriteGroups();
  // A sum is a computed display, so it is never required or copyable whatever the layout says.
  // CheckPakollinen therefore passes it at its first test.
  c->SetPakollinen(!summa && AKentta->Pakollinen());
  c->SetKopioitavissa(!summa && AKentta->Kopioitavissa());
  c->OletusMaaritys = AKentta->Oletus();
  c->OletusHeti = AKentta->OletusHeti();
  c->SetUniikki(AKentta->Uniikki());
  c->SetSuositeltu(AKentta->Suositeltu());
  c->SetOhjeTeksti(AKentta->OhjeTeksti());
  if (Kentta) {
    c->AllowRenaming = Kentta->AllowRenaming();
    if (c->AllowRenaming) c->SetUserDefinedCaption(AKentta->Nimi());
  }
  if (auto* memo = dynamic_cast<TQuorMemo*>(c))
    memo->OnMemoKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) { MuistioKeyDown(s, k, sh); };
  if (auto* optio = dynamic_cast<TQuorOptioStringCtrl*>(c); optio && Kentta)
    optio->SetRolString(Kentta->LocaleRolString(-1), Kentta->HiddenRolString());
  c->SetPopupMenu(FMenu);
  if (auto* valinta = dynamic_cast<TQuorValintaBox*>(c)) {
    if (Kentta) valinta->SetRolString(Kentta->LocaleRolString(-1), QString::fromLatin1(Kentta->HiddenRolString()));
    valinta->SetPiilotettavatRollit(AKentta->PiilotettavatRollit());
    // In edit mode the box shows a notice that choices are hidden, in place of a value.
    if (FEditMode && !AKentta->PiilotettavatRollit().isEmpty()) {
      valinta->SetShowHint(false);
      if (TNumComboBox* box = valinta->Combo(0))
        box->SetText(LocText(9353, QStringLiteral("Vaihtoehtoja piilotettu")));
    }
  }
  if (auto* link = dynamic_cast<TQuorLinkBox*>(c)) {
    // The layout's link format wins over the definition's. For fields 1, 4 and 18 of the
    // ArvSyottoEditori case both give way to L2 below.
    QString muoto = AKentta->LinkMuoto();
    if (muoto.isEmpty() && Kentta) muoto = Kentta->LinkMuoto();
    link->SetOnGetList([this](const QString& f, const QString& k, const QString& m, const QString& h, int32_t v,
                              TPikaHakuOsumat& l) { HaeLinkkiLista(f, k, m, h, v, l); });
    link->OnLinkBoxGetWithParseri = [this](TObject* s, const QString& k, const QString& m, int32_t kortti) {
      return HaeLinkkiTeksti(s, k, m, kortti);
    };
    // The link register is set twice, and the order matters. The grade test below reads the name
    // that follows from this call; after the format is set, the definition's own link register
    // replaces it, or an empty name when there is no definition.
    link->SetLinkKanta(GetHenkEditLinkKanta(numero));
    const bool arvosanaan =
        NimiOn(FKanta, "suornaytot") && link->Kanta().toLower() == KnownKantaName(TKnownKanta::Arvosana).toLower();
    // The grade and its record's grade are chosen by the grading screen.
    const bool arvSyottoArvosana = ArvSyottoEditori() && (numero == 1 || numero == 18);
    if (ArvSyottoEditori() && (numero == 1 || numero == 4 || numero == 18)) muoto = QStringLiteral("L2");
    // Link fields leading to grades get no key handler from this editor. Field 4 shares the L2
    // format with 1 and 18 but keeps the handler.
    if (!arvosanaan && !arvSyottoArvosana)
      link->OnLinkBoxKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) { LinkkiKeyDown(s, k, sh); };
    link->SetLinkMuoto(muoto);
    link->SetLinkKanta(Kentta ? Kentta->LinkKanta() : QString());
    link->SetHakuFilter(AKentta->HakuFilter());
    // In edit mode the box shows the filter itself, as readable text when the link register is
    // found and as the raw expression otherwise.
    if (FEditMode && !AKentta->HakuFilter().isEmpty()) {
      link->SetShowHint(false);
      TClientKannat* kannat = ClientKannat();
      TKanta* lk = kannat ? kannat->FindRekByName(link->Kanta()) : nullptr;
      if (TNumComboBox* box = link->Combo(0))
        box->SetText(lk ? KannanHakuriviAsText(lk, AKentta->HakuFilter()) : AKentta->HakuFilter());
    }
  }
  if (auto* s = dynamic_cast<TQuorSumma*>(c)) {
    // A layout record that is not used as a TSummaKentta carries the sum's expression in its link
    // format.
    s->Hakukoodi = summaAlu ? summaAlu->HakuKoodi() : AKentta->LinkMuoto();
    s->Rivita = AKentta->Rivita();
    s->OnGetSumma = [this](TObject* sender, const QString& rivi) { return SummaArvo(sender, rivi); };
    s->UpdateSumma(QString());
    // A check-box sum is also a TQuorSumma, so it has had all the settings above; its hint adds
    // the search expression in readable form.
    if (auto* chk = dynamic_cast<TQuorChkSumma*>(c))
      if (skctrls::TCustomCheckBox* box = chk->Box(0)) box->SetHint(KannanHakuriviAsText(FKanta, s->Hakukoodi));
  }
  if (auto* pvm = dynamic_cast<TQuorPvmEdit*>(c))
    pvm->SetOnPvmEditKeyDown([this](TObject* s, TVirtualKey& k, TShiftState sh) { PvmKeyDown(s, k, sh); });
  if (auto* kuva = dynamic_cast<TQuorKuva*>(c)) kuva->SetOnImageClick([this](TObject* s) { HaeKuva(s); });
  if (auto* email = dynamic_cast<TQuorEmailEdit*>(c))
    email->OnCheckEmailChar = [this](QChar& k) { return TarkistaSahkopostiMerkki(k); };
  if (FEditMode) c->SetControlMover(FControlMover.get());
  c->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { KenttaMouseMove(s, sh, x, y); };
  c->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { KenttaMouseUp(s, b, sh, x, y); };
  KytkeRaahaus(c);
  // Each new control starts disabled, and nothing later in this method enables it.
  c->EnableControl(false);
  c->OnShowOhje = [this](TObject* s) { NaytaOhje(s); };
  if (moniRivi) c->SetRowHeight(riviKorkeus);
  // With automatic arrangement a field placed over others pushes them aside.
  JarjestaViereiset(c);
  return c;
}

// ---------------------------------------------------------------------------
// Link fields

void THenkEdit::HaeLinkkiLista(const QString& Filter, const QString& LinkKanta, const QString& Muoto,
                               const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista) {
  // Fills the choices of a link box by one of three routes: a "*.tul" register, an empty filter
  // with a search condition, or the link cache for the rest. Without a format or a session the
  // list is left as it was.
  if (Muoto.isEmpty()) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  const QString lauseke = FieldListToExpression(Muoto);
  if (WildcardMatch(LinkKanta, QStringLiteral("*.tul"))) {
    QString suodin = Filter;
    // The filter is placed between quotes below, so a quote typed by the user would end the text
    // early. a"b is searched as a?b*.
    suodin.replace(QLatin1Char('"'), QLatin1Char('?'));
    TClientKannat* kannat = ClientKannat();
    TKanta* tul = kannat ? kannat->FindRekByName(LinkKanta) : nullptr;
    // The K1 condition is added only when field 1 of the register has type 6. For an expression K2
    // and filter ab the line then reads #TUL#K1=%B0%  AND K2="ab*" AND (K3="TulEdit").
    const bool kuusi = tul && SelkarKentat() && SelkarKentat()->KentanTyyppi(tul, 1) == 6;
    QString rivi = kuusi ? QStringLiteral("#TUL#K1=%B0% ") : QStringLiteral("#TUL#");
    if (!Haku.isEmpty()) rivi += QStringLiteral(" AND ") + Haku;
    rivi += QStringLiteral(" AND ") + lauseke + QStringLiteral("=\"") + suodin + QStringLiteral("*\"") +
            QStringLiteral(" AND (K3=\"TulEdit\")");
    talk->HaeAdvHaku(LinkKanta, rivi, Muoto, Valittu, -1, 0, 0, Lista, 0, QStringLiteral(","), -1);
    return;
  }
  // A longer filter matches fewer cards, so more rows are allowed: 20 for up to one character, 40
  // for two or three, 70 from four on. Only the cached route at the end uses this limit.
  const int raja = Filter.size() < 2 ? 20 : Filter.size() < 4 ? 40 : 70;
  if (Filter.isEmpty() && !Haku.isEmpty() && LinkKanta.compare(QLatin1String("KoulunTiedot"), Qt::CaseInsensitive) != 0) {
    // The parentheses keep an OR inside Haku from escaping the K1 condition: K5=2 becomes K1=%B0%
    // AND (K5=2). Both arguments are filled in one pass, so percent signs in them are not taken as
    // place markers.
    const QString rivi = QStringLiteral("K1=%1 AND (%2)").arg(QStringLiteral("%B0%"), Haku);
    talk->HaeAdvHaku(LinkKanta, rivi, lauseke, Valittu, 0, 0, 0, Lista, 0, QStringLiteral(","), -1);
    // Cuts the result to the same 20 rows that the cached route allows for an empty filter.
    if (Lista.size() > 20) Lista.resize(20);
    return;
  }
  // The star makes this a prefix search: "ab" is sent as "ab*" with a limit of 40. KoulunTiedot
  // comes here even with an empty filter, as "*" with a limit of 20.
  talk->HaeLinkCache(LinkKanta, QStringLiteral("#KNT#") + lauseke, Filter + QLatin1Char('*'), Valittu, raja, false,
                     Lista, false, -1, Haku);
}

// Gives the text of a linked card, at once or later. With a request queue and a link box as sender
// it returns an empty string, and LinkkiTekstiSaatu writes the text when the response arrives.
// Otherwise it asks the session and waits. Card 0 means no link and gives an empty text.
QString THenkEdit::HaeLinkkiTeksti(TObject* Sender, const QString& LinkKanta, const QString& LinkMuoto,
                                   int32_t Kortti) {
  if (Kortti == 0) return {};
  auto* link = dynamic_cast<TQuorLinkBox*>(Sender);
  if (FReqQueue && link) {
    auto req = std::make_unique<TGetWithParseriRequest>(LinkKanta, LinkMuoto, Kortti);
    // The request carries only a pointer to the sender, so the control must still exist when the
    // response is handled.
    req->SetTagObject(Sender);
    // The row is stored with the request, because the box may be filling another row by the time
    // the response comes.
    req->SetTag(link->FillLineIndex());
    req->OnHandleResponse = [this](TObject* r) { LinkkiTekstiSaatu(r); };
    FReqQueue->Add(std::move(req));
    return {};
  }
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->GetWithParseri(LinkKanta, LinkMuoto, Kortti, nullptr, 0) : QString();
}

// Serves requests tagged with a link box or a sum; the type of the tag object decides where the
// text goes.
void THenkEdit::LinkkiTekstiSaatu(TObject* Sender) {
  auto* req = dynamic_cast<TGetWithParseriRequest*>(Sender);
  if (!req) return;
  QString teksti = req->Tulos();
  if (auto* link = dynamic_cast<TQuorLinkBox*>(req->TagObject())) {
    // A linked card without text still shows something: card 123 appears as #123.
    if (teksti.isEmpty()) teksti = QLatin1Char('#') + QString::number(req->Kortti());
    link->FillLineText(req->Tag(), teksti, req->Kortti());
  } else if (auto* summa = dynamic_cast<TQuorSumma*>(req->TagObject())) {
    // Only text with a comma is tried as a number and rewritten with two decimals. A zero result
    // means either a real zero or text that is not a number, and in both cases the text stays as
    // received.
    if (req->KntType() == 1 && teksti.contains(QLatin1Char(','))) {
      const double arvo = StrToFloatDef(teksti, 0);
      if (arvo != 0) teksti = FloatToDecimalText(arvo, 2);
    }
    summa->FillLineText(0, teksti);
  }
}

// ---------------------------------------------------------------------------
// The copy instruction

bool THenkEdit::TarkistaKopiointi(TObject* Sender) {
  // Returns true when the value may stand. Ordinary text passes untouched; only text starting with
  // #COPYFROM is checked. It needs one to three parts separated by @^@, each with three pieces
  // joined by underscores. #COPYFROMK5_12_1@^@V3_7_2 passes if the card has a control for field 5.
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  if (!c) return true;
  const QString arvo = c->GetDataText();
  static const QString merkki = QStringLiteral("#COPYFROM");
  if (!arvo.startsWith(merkki)) return true;
  const QStringList osat = arvo.mid(merkki.size()).split(QStringLiteral("@^@"));
  // The marker alone yields one empty part, which the underscore count below rejects.
  if (osat.isEmpty() || osat.size() > 3) return false;
  for (const QString& osa : osat) {
    if (osa.count(QLatin1Char('_')) != 2) return false;
    const QStringList p = osa.split(QLatin1Char('_'));
    if (p.size() != 3) return false;
    const QString eka = p[0];
    if (eka.isEmpty() || (eka[0] != QLatin1Char('K') && eka[0] != QLatin1Char('V'))) return false;
    // Ten characters are enough for the largest 32-bit value, 2147483647. A larger ten-digit
    // number fails to convert, becomes 0 and is rejected.
    const int32_t n = KentanKokonaisluku(eka.mid(1, 10));
    if (n <= 0) return false;
    // K must name a field that has a control in this editor, while V accepts only the fixed
    // numbers listed below: V12 passes and V4 does not.
    if (eka[0] == QLatin1Char('K')) {
      if (!FindControl(n)) return false;
    } else if (n != 1 && n != 2 && n != 3 && n != 12 && n != 17 && n != 18) {
      return false;
    }
    if (KentanKokonaisluku(p[1]) <= 0) return false;
    // The last piece must be 1 to 6. Text that is not a number arrives as 0 and fails the same
    // test.
    const int32_t kolmas = KentanKokonaisluku(p[2]);
    if (kolmas < 1 || kolmas > 6) return false;
  }
  return true;
}
