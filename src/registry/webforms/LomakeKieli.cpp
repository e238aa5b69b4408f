// The web-form definition language: the editor's reader, writer and the
// clipboard text. The web service reads exactly what the writer writes.
#include <QRegularExpression>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StrUtils.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsSumma.h"
#include "platform/Format.h"
#include "registry/webforms/LomakeEditori.h"
#include "registry/webforms/LomakeLuokat.h"

namespace {

// Line end for the writer and for the list of left-out fields in a message. The reader is looser:
// it also splits at a lone CR or LF.
const QString kKieliCrLf = QStringLiteral("\r\n");

// The argument: the text after the first blank; false without a blank.
bool KieliArgumentti(const QString& Line, QString& Arg) {
  // Only the first blank separates, so the argument keeps its own blanks. Without one Arg stays as
  // the caller had it, which is why callers may start from an empty string and ignore the result.
  const qsizetype i = Line.indexOf(QLatin1Char(' '));
  if (i < 0) return false;
  Arg = Line.mid(i + 1);
  return true;
}

// Items at commas outside double quotes; a quote opens an item only at its
// start and closes it only at its end.
QStringList KieliLista(const QString& Arg, bool PoistaLainaukset) {
  const std::unique_ptr<TSafeStringList> osat = SplitQuoted(Arg, false, QLatin1Char(','), QLatin1Char('"'), false);
  QStringList out;
  for (int i = 0; i < osat->Count(); ++i) {
    QString s = osat->Strings(i);
    // The size test keeps a single quote mark from counting as both the opening and the closing
    // one. The item "N:Nimi" in quotes comes out as N:Nimi, so its option letters stand first.
    if (PoistaLainaukset && s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
      s = s.mid(1, s.size() - 2);
    out << s;
  }
  return out;
}

// Luku changes only on success, so a default put there beforehand survives text that is empty, not
// a number or beyond 32 bits.
bool KieliLuku(const QString& S, int32_t& Luku) {
  bool ok = false;
  const int32_t n = S.trimmed().toInt(&ok);
  if (ok) Luku = n;
  return ok;
}

// The last character of the line as a digit; 0 when it is none.
int32_t KieliViimeinenNumero(const QString& Line) {
  // Only the last character counts: CopyMode 1 gives 1, and CopyMode 12 gives 2. An empty line
  // yields the null character, which lies below '0' and so gives 0.
  const QChar c = Line.isEmpty() ? QChar() : Line.back();
  return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

// The field types that may hold default values per row; ParseMultiDefaults rejects the others.
bool KieliMonirivi(int32_t Tyyppi) {
  return (Tyyppi >= 10 && Tyyppi <= 19) || Tyyppi == 111 || Tyyppi == 500 || Tyyppi == -2;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading

void TLomakeEditori::ParseLine(const QString& Line, int32_t Mode) {
  // Every definition line passes through here, and Mode decides what comes of it. 0 builds
  // sections and items, 1 builds nothing and only raises FIncludesData when a line refers to
  // register data, and 2 turns the line into printout cells. PasteText runs 1 before 0 on text
  // from elsewhere.
  const QString rivi = Trim(Line);
  if (rivi.isEmpty()) return;
  const qsizetype tyhja = rivi.indexOf(QLatin1Char(' '));
  // Only the keyword is uppercased, so it matches in any case, while the handlers get the line
  // with its own case. A keyword that matches no branch below is skipped silently.
  const QString avain = (tyhja < 0 ? rivi : rivi.left(tyhja)).toUpper();
  const bool luku = avain == QLatin1String("READIF");
  const bool kirjoitus = avain == QLatin1String("WRITEIF");
  // ReadIf and WriteIf do not count as the last command. After Section, ReadIf, WriteIf the value
  // is still SECTION, so ParseReadWriteIf gives both conditions to the section; were they stored
  // here, the second would find no target.
  if (!luku && !kirjoitus) FLastCmd = avain;
  // The printout leaves before the handlers, so printing a definition creates no sections or items
  // in the editor.
  if (Mode == 2) {
    TulRivi(avain, rivi);
    return;
  }
  if (avain == QLatin1String("SECTION")) ParseSection(rivi, Mode);
  else if (avain == QLatin1String("FIELD")) ParseField(rivi, Mode);
  else if (avain == QLatin1String("DATA")) ParseData(rivi, Mode);
  else if (avain == QLatin1String("TEXT")) ParseText(rivi, Mode);
  else if (avain == QLatin1String("URL")) ParseURL(rivi, Mode);
  else if (avain == QLatin1String("LF")) ParseLF(rivi, Mode);
  else if (luku || kirjoitus) ParseReadWriteIf(rivi, Mode, luku);
  else if (avain == QLatin1String("UPDATETOSTUDENTIF")) ParseUpdateToStudentIf(rivi, Mode);
  else if (avain == QLatin1String("STYLE")) ParseStyle(rivi, Mode);
  else if (avain == QLatin1String("FILTERFIELD")) ParseFilterField(rivi, Mode);
  else if (avain == QLatin1String("FILTEROPERATOR")) ParseFilterOperator(rivi, Mode);
  else if (avain == QLatin1String("FILTERVALUE")) ParseFilterValue(rivi, Mode);
  else if (avain == QLatin1String("LINKFORMAT")) ParseLinkFormat(rivi, Mode);
  else if (avain == QLatin1String("REQUIREDFIELD")) ParseRequiredField(rivi, Mode);
  else if (avain == QLatin1String("DEFAULTVALUE")) ParseDefaultValue(rivi, Mode);
  else if (avain == QLatin1String("DEFAULTMODE")) ParseDefaultMode(rivi, Mode);
  else if (avain == QLatin1String("COPYMODE")) ParseCopyMode(rivi, Mode);
  else if (avain == QLatin1String("USESLIDER")) ParseUseSlider(rivi, Mode);
  else if (avain == QLatin1String("SLIDERMIN")) ParseSliderMin(rivi, Mode);
  else if (avain == QLatin1String("SLIDERMAX")) ParseSliderMax(rivi, Mode);
  else if (avain == QLatin1String("MAXROWS")) ParseMaxRows(rivi, Mode);
  else if (avain == QLatin1String("CHARCOUNT")) ParseCharCount(rivi, Mode);
  else if (avain == QLatin1String("CHARMAX")) ParseCharMax(rivi, Mode);
  else if (avain.startsWith(QLatin1String("MULTIDEFAULTS"))) ParseMultiDefaults(rivi, Mode);
  else if (avain == QLatin1String("DIMENSIONS")) ParseDimensions(rivi, Mode);
  else if (avain == QLatin1String("CONDITION")) ParseCondition(rivi, Mode);
  else if (avain == QLatin1String("NEWCONDITION")) ParseNewCondition(rivi, Mode);
  else if (avain == QLatin1String("CHECK")) ParseCheck(rivi, Mode);
  else if (avain == QLatin1String("ATTACHMENTSREAD")) ParseAttachmentsRead(rivi, Mode);
  else if (avain == QLatin1String("ATTACHMENTSCHANGE")) ParseAttachmentsChange(rivi, Mode);
}

void TLomakeEditori::ParseSection(const QString& Line, int32_t Mode) {
  if (Mode != 0) return;
  // The result is not tested: a bare Section line makes a section with an empty name, and the
  // items after it still have a place to go.
  QString nimi;
  KieliArgumentti(Line, nimi);
  auto* s = new TLomakeSection(nullptr);
  s->SetNimi(nimi);
  if (FMaarScrollBox) {
    s->SetParent(FMaarScrollBox);
    // The scroll position is subtracted so that the section lands at the same place in the content
    // however far the box is scrolled: at 200 down its top becomes 5 - 200 = -195.
    s->SetBounds(5 - FMaarScrollBox->HorzScrollBar()->Position(), 5 - FMaarScrollBox->VertScrollBar()->Position(),
                 ScaleByDpi(600), ScaleByDpi(50));
  }
  s->SetInitDone(FInitDone);
  RakennaOsionValikko(s);
  HookItem(s);
  s->Enabled(FEnabloitu && FKanta);
  FSections.push_back(s);
  // The new section receives the items that follow. Clearing the current item keeps attribute
  // lines off the last item of the previous section, and lets a ReadIf or WriteIf here reach the
  // section itself.
  FNykSection = s;
  FNykCtrl = nullptr;
  // Items of the lines that follow come in as they are read.
  FAddPaikka = -2;
}

// The shared last step of ParseField, ParseData and ParseText. They fill in the item and give it
// its sub control first; from here on it is the current item, which the attribute lines after it
// change.
void TLomakeEditori::UusiItem(TLomakeFloater* Item) {
  Item->SetControlMover(FMover.get());
  Item->SetPainikkeetEnabled(FEnabloitu && FKanta);
  InsertItem(Item);
  HookItem(Item);
  FNykCtrl = Item;
}

// False means one thing only: the field is already on the form. Lines that are skipped for other
// reasons return true.
bool TLomakeEditori::ParseField(const QString& Line, int32_t Mode) {
  // A line that makes no item, whatever the reason, leaves none current:
  // its attribute lines must not change the item before it.
  if (Mode == 0) FNykCtrl = nullptr;
  QString arg;
  if (!KieliArgumentti(Line, arg)) return true;
  const QStringList osat = KieliLista(arg, true);
  int32_t numero = 0;
  // The first part names the field as K and its number, so K12 gives 12. Anything else leaves 0,
  // for which no definition is looked up.
  if (!osat.isEmpty() && osat[0].startsWith(QLatin1Char('K'))) {
    bool ok = false;
    numero = osat[0].mid(1, 10).toInt(&ok);
    if (!ok) numero = 0;
  }
  TSelkarKentat* kentat = SelkarKentat();
  TKenttaMaaritys* m = numero > 0 && FKanta && kentat ? kentat->Kentta(FKanta, numero) : nullptr;
  // Only a number that resolves to a field of this register counts as data here; the probe for a
  // paste stops at the first such line.
  if (Mode == 1) {
    if (m) FIncludesData = true;
    return true;
  }
  if (Mode != 0 || !FNykSection) return true;
  if (!m) return true;
  // A field may stand on the form once. The search covers all sections, including items made from
  // earlier lines of the same text. PasteText supplies FErrorLst to collect the names; without a
  // list the line is dropped silently.
  if (HasField(numero)) {
    if (FErrorLst) FErrorLst->append(m->Nimi());
    return false;
  }
  auto* item = new TLomakeFieldFloater(nullptr);
  item->SetFieldNum(numero);
  // Sizes from here to the option loop are defaults by type. They must be set first, because the S
  // and L options of the line override them.
  item->SetWidthChars(20);
  const int32_t tyyppi = m->Tyyppi();
  if (tyyppi == 6 || tyyppi == 16) {
    item->SetMaxCols(4);
  } else if (tyyppi == 7 || tyyppi == 17) {
    item->SetResizeNSEnabled(true);
    item->SetHeightLines(4);
    item->SetWidthChars(40);
  }
  item->SetOrigNimi(m->Nimi());
  // The name the card layout gives a renamable field is its first alias.
  if (const TAluKentta* alu = m->AluKentta(); alu && m->AllowRenaming() && !alu->Nimi().isEmpty() && alu->Nimi() != m->Nimi())
    item->SetNimi(alu->Nimi());
  item->SetLinkKanta(m->LinkKanta());
  // Negative types are the link fields. They start with the view of the field definition, which a
  // later LinkFormat line replaces.
  if (tyyppi < 0) item->SetLinkMuoto(m->LinkMuoto());
  item->SetMulti(m->IsMulti());
  item->SetTyyppi(tyyppi);
  // The options start after the K part at index 0 and may come in any order. One that fits no
  // branch is ignored.
  for (qsizetype i = 1; i < osat.size(); ++i) {
    const QString& o = osat[i];
    int32_t n = 0;
    if (o == QLatin1String("X")) {
      item->SetDenyMoniriviAdd(true);
    } else if (o.startsWith(QLatin1Char('S'))) {
      // Widths from 1 to 19 are raised to 20, while 0 and below pass as they are: S5 gives 20, S35
      // gives 35 and S0 gives 0. If no number follows the S, the default by type stays.
      if (KieliLuku(o.mid(1), n)) item->SetWidthChars(n > 0 && n < 20 ? 20 : n);
    } else if (o.startsWith(QLatin1Char('L'))) {
      // No height is written for 0, which would read back as the memo's 4.
      if (item->HeightLines() > 0 && KieliLuku(o.mid(1), n)) item->SetHeightLines(n < 1 ? 6 : n);
    } else if (o.startsWith(QLatin1String("N:"))) {
      // Replaces the alias taken from the card layout above, so the loop has to run after that
      // step.
      item->SetNimi(o.mid(2));
    } else if (o.startsWith(QLatin1String("H:"))) {
      item->SetOhjeTeksti(o.mid(2));
    }
  }
  // The field as it will show, display only.
  TCaptionControl* ala = nullptr;
  // Link fields share the choice box with types 2 and 12. Types without a branch of their own,
  // such as numbers and dates, are shown as a plain edit box.
  if (tyyppi == 2 || tyyppi == 12 || tyyppi == -2 || tyyppi == -1)
    ala = new TQuorValintaBox(nullptr);
  else if (tyyppi == 6 || tyyppi == 16)
    ala = new TQuorCheckBox(nullptr);
  else if (tyyppi == 7 || tyyppi == 17)
    ala = new TQuorMemo(nullptr);
  else
    ala = new TQuorEdit(nullptr);
  // Read only after the options, since an N: option may have changed it. With alias A for field B
  // the caption is A (B); without an alias, or with the same name, it is just B.
  const QString alias = item->Nimi();
  ala->SetCaption(!alias.isEmpty() && alias != m->Nimi() ? Format(QStringLiteral("%s (%s)"), {alias, m->Nimi()})
                                                         : m->Nimi());
  if (m->IsMulti()) ala->SetMultiple(true);
  ala->EnableControl(false);
  item->SetSubControl(ala);
  UusiItem(item);
  return true;
}

void TLomakeEditori::ParseData(const QString& Line, int32_t Mode) {
  QString arg;
  if (!KieliArgumentti(Line, arg)) return;
  arg = Trim(arg);
  if (Mode == 1) {
    // Unlike a field, any non-empty search counts as register data, whether or not its names are
    // known here.
    if (!arg.isEmpty()) FIncludesData = true;
    return;
  }
  if (Mode != 0 || !FNykSection) return;
  QString haku = arg;
  QString alias;
  // The search may contain commas, so the line is not split into a list; the alias option is found
  // by its fixed beginning instead. From a,b,"N:Nimi" the search becomes a,b, the option is 8
  // characters long, its middle 6 are N:Nimi, and the alias is Nimi.
  const qsizetype i = arg.indexOf(QStringLiteral(",\"N:"));
  if (i >= 0) {
    // Trimmed as the whole argument is: the line written for it reads back
    // as the same search.
    haku = Trim(arg.left(i));
    const QString optio = arg.mid(i + 1);
    const QString sisalto = optio.size() >= 2 ? optio.mid(1, optio.size() - 2) : QString();
    if (sisalto.startsWith(QLatin1String("N:"))) alias = sisalto.mid(2);
  }
  // Without a search and an alias the line written for the item would read
  // as nothing; with an alias it reads back as the same item.
  const QString origNimi = QStringLiteral("(%1)").arg(LocText(2656, QStringLiteral("Tietoa")));
  if (haku.isEmpty() && (alias.isEmpty() || alias == origNimi)) return;
  auto* item = new TLomakeDataFloater(nullptr);
  item->SetWidthChars(20);
  item->SetKanta(FKanta);
  item->SetData(haku);
  item->SetOrigNimi(origNimi);
  item->SetNimi(alias);
  auto* ala = new TQuorHakuRivi(nullptr);
  ala->SetCaption(!alias.isEmpty() && alias != item->OrigNimi() ? Format(QStringLiteral("%s %s"), {alias, item->OrigNimi()})
                                                                : item->OrigNimi());
  // The lambda holds a bare pointer to the item, so the control must not outlive it. It is set
  // before the data text, so that it is in place when the search arrives.
  ala->SetOnDecode([item](TObject* Sender, const QString& HakuData) { return item->DecodeHaku(Sender, HakuData); });
  ala->SetDataText(haku);
  // A click on the search redefines it.
  ala->OnClick = [this](TObject* Sender) { AddDataClick(Sender); };
  item->SetSubControl(ala);
  UusiItem(item);
}

void TLomakeEditori::ParseText(const QString& Line, int32_t Mode) {
  QString arg;
  // A text item carries no register data, so the probe mode has nothing to report and text from
  // another form may bring it along.
  if (Mode != 0 || !FNykSection || !KieliArgumentti(Line, arg) || arg.isEmpty()) return;
  auto* item = new TLomakeTextFloater(nullptr);
  item->SetWidthChars(20);
  item->SetResizeNSEnabled(true);
  item->SetHeightLines(1);
  item->SetOrigNimi(QStringLiteral("(%1)").arg(LocText(5821, QStringLiteral("Ohje"))));
  // A definition line cannot hold a real line break, so breaks are stored as a code and turned
  // back here for the memo.
  item->SetTeksti(lomake::KoodiRivinvaihdoiksi(arg));
  auto* ala = new TQuorMemo(nullptr);
  ala->SetCaption(item->OrigNimi());
  ala->SetDataText(item->Teksti());
  // Read-only; a click opens the text for editing.
  ala->Memo(0)->SetReadOnly(true);
  ala->Memo(0)->OnClick = [this](TObject* Sender) { EditTextContent(Sender); };
  item->SetSubControl(ala);
  UusiItem(item);
}

void TLomakeEditori::ParseURL(const QString& Line, int32_t Mode) {
  QString arg;
  if (Mode != 0 || !FNykSection || !KieliArgumentti(Line, arg)) return;
  // A URL line becomes an ordinary text item with link markup: URL a,b is read as Text [[b|a]].
  // Exactly two parts are required, so a comma inside either part needs quotes around that part.
  const QStringList osat = KieliLista(arg, true);
  if (osat.size() != 2) return;
  // The leading word and blank are needed because ParseText cuts its argument at the first blank.
  ParseText(QStringLiteral("Text [[") + osat[1] + QLatin1Char('|') + osat[0] + QStringLiteral("]]"), Mode);
}

void TLomakeEditori::ParseLF(const QString&, int32_t Mode) {
  // Applies to the item already read, so LF comes after the line of the item that it moves to a
  // new row.
  if (Mode == 0 && FNykCtrl) FNykCtrl->SetFirstOnLine(true);
}

void TLomakeEditori::ParseReadWriteIf(const QString& Line, int32_t Mode, bool Read) {
  QString arg;
  if (!KieliArgumentti(Line, arg)) return;
  // A condition counts as register data even when no item or section would receive it.
  if (Mode == 1) {
    FIncludesData = true;
    return;
  }
  if (Mode != 0) return;
  TCustomLomakeControl* kohde = FNykCtrl;
  // A section takes the condition only straight after its own line. When a Field line has made no
  // item there is no current item either, but the last command is then FIELD, so the condition is
  // dropped instead of landing on the section.
  if (!kohde && FLastCmd == QLatin1String("SECTION")) kohde = FNykSection;
  if (!kohde) return;
  if (Read)
    kohde->SetReadEhto(arg);
  else
    kohde->SetWriteEhto(arg);
}

// The attribute lines change the current item only.
#define SELKAR_LOMAKE_ATTRIBUUTTI(Nimi, Toiminto)                 \
  void TLomakeEditori::Nimi(const QString& Line, int32_t Mode) {  \
    QString arg;                                                  \
    if (Mode != 0 || !FNykCtrl || !KieliArgumentti(Line, arg)) return; \
    Toiminto;                                                     \
  }

// The second macro argument runs after arg has been filled and may use Line too. A line without an
// argument changes nothing, so DefaultMode alone keeps the old value, while DefaultMode x sets 0.
SELKAR_LOMAKE_ATTRIBUUTTI(ParseUpdateToStudentIf, FNykCtrl->SetToimeenpanoEhto(arg))
SELKAR_LOMAKE_ATTRIBUUTTI(ParseFilterOperator, FNykCtrl->SetFilterOperator(arg))
SELKAR_LOMAKE_ATTRIBUUTTI(ParseFilterValue, FNykCtrl->SetFilterValue(arg))
SELKAR_LOMAKE_ATTRIBUUTTI(ParseLinkFormat, FNykCtrl->SetLinkMuoto(arg))
SELKAR_LOMAKE_ATTRIBUUTTI(ParseDefaultValue, FNykCtrl->SetOletusarvo(arg))
SELKAR_LOMAKE_ATTRIBUUTTI(ParseDefaultMode, FNykCtrl->SetDefaultMode(KieliViimeinenNumero(Line)))
SELKAR_LOMAKE_ATTRIBUUTTI(ParseCopyMode, FNykCtrl->SetCopyMode(KieliViimeinenNumero(Line)))

#undef SELKAR_LOMAKE_ATTRIBUUTTI

void TLomakeEditori::ParseStyle(const QString& Line, int32_t Mode) {
  QString arg;
  if (Mode != 0 || !FNykCtrl || !KieliArgumentti(Line, arg)) return;
  // Both options are searched in the whole line with case kept, which works because neither the
  // keyword nor NoPrint contains a capital B. They are only switched on here; a Style line cannot
  // switch one off.
  if (Line.contains(QLatin1Char('B'))) FNykCtrl->SetBold(true);
  if (Line.contains(QLatin1String("NoPrint"))) FNykCtrl->SetNoPrint(true);
}

void TLomakeEditori::ParseFilterField(const QString& Line, int32_t Mode) {
  QString arg;
  if (!FNykCtrl || !KieliArgumentti(Line, arg)) return;
  if (Mode == 1) FIncludesData = true;
  if (Mode == 0) FNykCtrl->SetFilterField(arg);
}

// The presence of the line is the whole setting; an argument is ignored. UseSlider works in the
// same way.
void TLomakeEditori::ParseRequiredField(const QString&, int32_t Mode) {
  if (Mode == 0 && FNykCtrl) FNykCtrl->SetPakollinen(true);
}

void TLomakeEditori::ParseUseSlider(const QString&, int32_t Mode) {
  if (Mode == 0 && FNykCtrl) FNykCtrl->SetUseSlider(true);
}

namespace {

// An integer argument; Oletus when it is not a number.
int32_t KieliArvo(const QString& Arg, int32_t Oletus) {
  // The default serves both for a missing number and for one that does not fit: 12 gives 12, abc
  // gives Oletus.
  int32_t n = Oletus;
  return KieliLuku(Arg, n) ? n : Oletus;
}

}  // namespace

void TLomakeEditori::ParseSliderMin(const QString& Line, int32_t Mode) {
  QString arg;
  if (Mode == 0 && FNykCtrl && KieliArgumentti(Line, arg)) FNykCtrl->SetSliderMin(KieliArvo(arg, 0));
}

void TLomakeEditori::ParseSliderMax(const QString& Line, int32_t Mode) {
  QString arg;
  if (Mode == 0 && FNykCtrl && KieliArgumentti(Line, arg)) FNykCtrl->SetSliderMax(KieliArvo(arg, 0));
}

void TLomakeEditori::ParseMaxRows(const QString& Line, int32_t Mode) {
  QString arg;
  if (Mode == 0 && FNykCtrl && KieliArgumentti(Line, arg)) FNykCtrl->SetMaxRows(KieliArvo(arg, 0));
}

void TLomakeEditori::ParseCharCount(const QString& Line, int32_t Mode) {
  QString arg;
  // The default is -1 because 0 is a real value here: the printout shows counts from 0 up and
  // leaves out negative ones.
  if (Mode == 0 && FNykCtrl && KieliArgumentti(Line, arg)) FNykCtrl->SetMerkkiLkm(KieliArvo(arg, -1));
}

void TLomakeEditori::ParseCharMax(const QString& Line, int32_t Mode) {
  QString arg;
  if (Mode != 0 || !FNykCtrl || !KieliArgumentti(Line, arg)) return;
  const int32_t n = KieliArvo(arg, 0);
  // Values outside 0 to 99999 become 0, so 100000 is stored as 0. The printout lists a maximum
  // only when it is above 0.
  FNykCtrl->SetMerkkejaMax(n < 0 || n > 99999 ? 0 : n);
}

void TLomakeEditori::ParseMultiDefaults(const QString& Line, int32_t Mode) {
  if (Mode != 0 || !FNykCtrl || !Line.contains(QLatin1Char(' '))) return;
  // The row number is joined to the keyword, whose length is 13. MultiDefaults3 abc leaves 3 abc,
  // which gives row 3 and the value abc, stored at index 2.
  const QString loput = Line.mid(13);
  const qsizetype tyhja = loput.indexOf(QLatin1Char(' '));
  if (tyhja < 0) return;
  int32_t n = 0;
  // The upper bound also limits the resize below, so one line cannot make the list longer than
  // 1000 rows.
  if (!KieliLuku(loput.left(tyhja), n) || n < 1 || n > 1000) return;
  if (!KieliMonirivi(FNykCtrl->Tyyppi()) || !dynamic_cast<TLomakeFieldFloater*>(FNykCtrl)) return;
  std::vector<QString>& oletukset = FNykCtrl->MultilineDefaults;
  // The list only grows, so the lines may come in any row order. Rows without a line of their own
  // stay empty, and a second line for the same row replaces the first.
  if (static_cast<int32_t>(oletukset.size()) < n) oletukset.resize(n);
  oletukset[n - 1] = loput.mid(tyhja + 1);
}

void TLomakeEditori::ParseDimensions(const QString& Line, int32_t Mode) {
  QString arg;
  if (Mode != 0 || !FNykCtrl || !KieliArgumentti(Line, arg)) return;
  // A field's height is written on its Field line, which gives lines only
  // to a memo: the same holds here, so that the text reads back the same.
  const bool kentta = dynamic_cast<TLomakeFieldFloater*>(FNykCtrl) != nullptr;
  for (const QString& o : KieliLista(arg, false)) {
    // The number begins after the first character, and a missing one counts as 0. Widths are taken
    // as given here, without the minimum of 20 that the Field line applies. A height below 1
    // becomes 6 for a field but stays as it is for other items.
    const int32_t n = KieliArvo(o.mid(1), 0);
    if (o.contains(QLatin1Char('S')))
      FNykCtrl->SetWidthChars(n);
    else if (o.contains(QLatin1Char('L')) && !kentta)
      FNykCtrl->SetHeightLines(n);
    else if (o.contains(QLatin1Char('L')) && FNykCtrl->HeightLines() > 0)
      FNykCtrl->SetHeightLines(n < 1 ? 6 : n);
  }
  // Run once after the loop, when both sizes are in. The item was already placed by UusiItem
  // before this line was read.
  FNykCtrl->Init(false);
}

void TLomakeEditori::ParseCondition(const QString& Line, int32_t Mode) {
  QString arg;
  if (!KieliArgumentti(Line, arg)) return;
  if (Mode == 1) FIncludesData = true;
  // The four conditions of the whole form need neither a section nor a current item. The last line
  // of a kind wins, so pasting marked text of the same register replaces the condition of the open
  // form.
  if (Mode == 0) FLomakeEhto = Trim(arg);
}

void TLomakeEditori::ParseNewCondition(const QString& Line, int32_t Mode) {
  QString arg;
  if (!KieliArgumentti(Line, arg)) return;
  if (Mode == 1) FIncludesData = true;
  if (Mode == 0) FLomakeEhtoUusi = Trim(arg);
}

void TLomakeEditori::ParseAttachmentsRead(const QString& Line, int32_t Mode) {
  QString arg;
  if (!KieliArgumentti(Line, arg)) return;
  // Raises the flag as the form conditions do, so text from another register cannot bring in
  // attachment conditions.
  if (Mode == 1) FIncludesData = true;
  if (Mode == 0) FLiiteLukuEhto = Trim(arg);
}

void TLomakeEditori::ParseAttachmentsChange(const QString& Line, int32_t Mode) {
  QString arg;
  if (!KieliArgumentti(Line, arg)) return;
  if (Mode == 1) FIncludesData = true;
  if (Mode == 0) FLiiteMuutosEhto = Trim(arg);
}

void TLomakeEditori::ParseCheck(const QString& Line, int32_t Mode) {
  // The message runs from the first quote to the first quote followed by a comma, and the rest is
  // the condition with its own commas. Check "Puuttuu",a,b gives the message Puuttuu and the
  // condition a,b.
  const qsizetype alku = Line.indexOf(QLatin1Char('"'));
  if (alku < 0) return;
  const qsizetype pari = Line.indexOf(QStringLiteral("\","), alku + 1);
  if (pari < 0) return;
  const QString viesti = Line.mid(alku + 1, pari - alku - 1);
  const QString ehto = Line.mid(pari + 2);
  // A rule needs both halves. An incomplete line makes no rule and does not count as data in the
  // probe either.
  if (viesti.isEmpty() || ehto.isEmpty()) return;
  if (Mode == 1) FIncludesData = true;
  if (Mode != 0) return;
  auto* s = new TSaantoMaaritys;
  // The reverse of the coding done in MaaritysTeksti, which keeps a message of several lines on
  // one definition line.
  s->SetOhje(lomake::KoodiRivinvaihdoiksi(viesti));
  s->SetKoodi(ehto);
  FSaannot->Add(s);
}

void TLomakeEditori::ParseMaaritys() {
  // Must come before the lines are read: fields still on the form would make HasField reject the
  // same fields as duplicates.
  ClearItems();
  // The pair stands first in the pattern, so CR LF is taken as one line end and not as two.
  static const QRegularExpression kRivit(QStringLiteral("\r\n|\r|\n"));
  for (const QString& rivi : FAlkuperainen.split(kRivit)) ParseLine(rivi, 0);
}

// ---------------------------------------------------------------------------
// Writing

QString TLomakeEditori::MaaritysTeksti() const {
  // Settings of the whole form come first, and an empty condition writes no line. The reader takes
  // them in this place because they need no section.
  QString s;
  if (!FLomakeEhto.isEmpty()) s += QStringLiteral("Condition ") + FLomakeEhto + kKieliCrLf;
  if (!FLomakeEhtoUusi.isEmpty()) s += QStringLiteral("NewCondition ") + FLomakeEhtoUusi + kKieliCrLf;
  if (!FLiiteLukuEhto.isEmpty()) s += QStringLiteral("AttachmentsRead ") + FLiiteLukuEhto + kKieliCrLf;
  if (!FLiiteMuutosEhto.isEmpty()) s += QStringLiteral("AttachmentsChange ") + FLiiteMuutosEhto + kKieliCrLf;
  for (int i = 0; i < FSaannot->Count(); ++i) {
    const TSaantoMaaritys* r = FSaannot->Saanto(i);
    s += QStringLiteral("Check \"") + lomake::RivinvaihdotKoodiksi(r->Ohje()) + QStringLiteral("\",") + r->Koodi() +
         kKieliCrLf;
  }
  for (TLomakeSection* sec : FSections) {
    // The section line goes before its items because the reader puts each item into the section
    // read last.
    s += sec->Maaritys();
    for (TLomakeFloater* item : sec->Items()) s += item->Maaritys();
  }
  return s;
}

void TLomakeEditori::BuildMaaritys() { FMaaritys = MaaritysTeksti(); }

bool TLomakeEditori::HasField(int32_t FieldNum) const {
  // Numbers below 1 are not fields; 0 is what the reader uses for a number it could not read.
  if (FieldNum < 1) return false;
  for (const TLomakeSection* s : FSections)
    for (const TLomakeFloater* item : s->Items())
      if (item->FieldNum() == FieldNum && dynamic_cast<const TLomakeFieldFloater*>(item)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// The clipboard

QString TLomakeEditori::ClipboardMarker() const {
  // The register name is part of the marker, so PasteText recognises only text copied from a form
  // of the same register.
  return QStringLiteral("<SelkarForm:") + (FKanta ? FKanta->Nimi() : QString()) + QLatin1Char('>');
}

bool TLomakeEditori::PasteText(const QString& Text) {
  const QString merkki = ClipboardMarker();
  QString teksti = Text;
  // Without a register the marker has an empty name and would match any other such text, so FKanta
  // is required as well.
  const bool oma = FKanta && teksti.startsWith(merkki);
  if (oma) {
    teksti = teksti.mid(merkki.size());
  } else {
    // Cuts off the marker of another register: <SelkarForm:X>Section A becomes Section A. Text
    // without this pattern is read as it stands.
    const qsizetype i = teksti.indexOf(QStringLiteral(">Section"));
    if (i >= 0) teksti = teksti.mid(i + 1);
  }
  static const QRegularExpression kRivit(QStringLiteral("\r\n|\r|\n"));
  const QStringList rivit = teksti.split(kRivit);
  // Returns false so that each refusal can show the message and leave in one statement.
  const auto estetty = [] {
    ShowMessageBox(LocText(2664, QStringLiteral("Leikepöydällä olevaa tietoa ei voi liittää lomakkeelle.")),
                   LocText(2663, QStringLiteral("Liittäminen estetty")), MB_OK | MB_ICONWARNING);
    return false;
  };
  // Pasted without a target section: the text must begin a section.
  if (!FNykSection && !Trim(teksti).startsWith(QLatin1String("Section"), Qt::CaseInsensitive)) return estetty();
  FIncludesData = false;
  // Field numbers and conditions have meaning only within their own register. Text from elsewhere
  // is therefore probed to the end before anything is built, and a refusal leaves the sections and
  // items as they were.
  if (!oma) {
    for (const QString& r : rivit) {
      ParseLine(r, 1);
      if (FIncludesData) return estetty();
    }
  }
  QStringList toistuvat;
  // Points to a local list, so it has to be cleared before the method returns. While it is set,
  // ParseField adds the name of each duplicate field to it.
  FErrorLst = &toistuvat;
  // Attribute lines at the start of the text would otherwise change the item that was current
  // before the paste.
  FNykCtrl = nullptr;
  for (const QString& r : rivit) ParseLine(r, 0);
  FErrorLst = nullptr;
  // The pasted items stand in place before the message names those left out.
  ArrangeItems();
  if (!toistuvat.isEmpty())
    ShowMessageBox(LocText(2647, QStringLiteral("Seuraavat kentät löytyvät jo jostain muusta osioista:")) +
                       kKieliCrLf + toistuvat.join(kKieliCrLf),
                   LocText(2646, QStringLiteral("Kaikkia kenttiä ei voitu liittää")), MB_OK | MB_ICONWARNING);
  // Duplicate fields do not make the paste fail: the rest is in place, and the message has named
  // what was left out.
  return true;
}

// ---------------------------------------------------------------------------
// The printout

namespace {

// Windows' button face, the printout's heading colour.
constexpr TColor kTulOtsikkoVari = 0xF0F0F0;

// Turns a search or condition into readable text in the terms of the given register. Without a
// register, or for an empty line, the text comes back unchanged.
QString TulLuettava(TKanta* Kanta, const QString& Rivi) {
  return Kanta && !Rivi.isEmpty() ? KannanHakuriviAsText(Kanta, Rivi) : Rivi;
}

QString TulTyyppiTeksti(int32_t Tyyppi) {
  // Single-row and multi-row types share a name; TulRivi puts the word for several rows in front
  // when the field has them.
  switch (Tyyppi) {
    case 0: case 10: return LocText(159, QStringLiteral("Tekstikenttä"));
    case 1: case 11: return LocText(7781, QStringLiteral("Numerokenttä"));
    case 2: case 12: return LocText(7782, QStringLiteral("Valintakenttä"));
    case 3: case 13: return LocText(7784, QStringLiteral("Henkilötunnuskenttä"));
    case 4: case 14: return LocText(7783, QStringLiteral("Päivämääräkenttä"));
    case 5: case 15: return LocText(7785, QStringLiteral("Murtolukukenttä"));
    case 6: case 16: return LocText(5872, QStringLiteral("Rastikenttä"));
    case 7: case 17: return LocText(5871, QStringLiteral("Memokenttä"));
    case 8: case 18: return LocText(7786, QStringLiteral("Painikekenttä"));
    case 9: case 19: return LocText(5869, QStringLiteral("Viitenumerokenttä"));
    case 50: case 500: return LocText(5868, QStringLiteral("Salasanakenttä"));
    case 51: return LocText(7787, QStringLiteral("Aakkostuskenttä"));
    case 52: return LocText(7788, QStringLiteral("Värikenttä"));
    case 53: return LocText(7789, QStringLiteral("Optioryhmä"));
    case -2: case -1: return LocText(7780, QStringLiteral("Linkkikenttä"));
    default: return QStringLiteral("???");
  }
}

// Returns null when there is no register list or no name, so the result has to be tested before
// use.
TKanta* TulRekisteri(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat && !Nimi.isEmpty() ? kannat->FindRekByName(Nimi) : nullptr;
}

QString TulRekisterinNimi(TKanta* K) {
  TClientKannat* kannat = ClientKannat();
  // Language 1 is used when none has been set. A register without a name in that language shows
  // its plain name instead.
  const int32_t kieli = kannat && kannat->Kieli() > 0 ? kannat->Kieli() : 1;
  const QString nimi = K->LokalisoituRekisteriNimi(kieli);
  return nimi.isEmpty() ? K->Nimi() : nimi;
}

}  // namespace

TLomakeTulCell& TLomakeEditori::AddTulCell(int32_t Kind, const QString& Text, uint8_t Borders, int32_t Colspan) {
  TLomakeTulCell c;
  c.ColumnNumber = Kind;
  c.Text = Text;
  c.Borders = Borders;
  // A span above 1 is taken as given; otherwise kinds 1 and 3 get 2 columns and kind 2 gets 1. A
  // heading with its value thus fills 2 + 2 = 4 columns, and a detail row fills 1 + 2 = 3, which
  // is why full-width cells ask for 4 or 3.
  c.Colspan = Colspan > 1 ? Colspan : (Kind == 1 || Kind == 3 ? 2 : 1);
  FTulBuf.push_back(c);
  // The reference points into the vector and may become invalid at the next call, so callers must
  // finish with it before adding another cell.
  return FTulBuf.back();
}

std::vector<TLomakeTulCell> TLomakeEditori::TulMaaritys(const QString& Maaritys, int32_t Moodi) {
  // State left by an earlier run is dropped before the first line: the cells, the link text and
  // the last command. The lines then take the same way through ParseLine as in reading, but with
  // mode 2.
  FTulBuf.clear();
  FTulMode = Moodi;
  FTulStr.clear();
  FLastCmd.clear();
  static const QRegularExpression kRivit(QStringLiteral("\r\n|\r|\n"));
  for (const QString& rivi : Maaritys.split(kRivit)) ParseLine(rivi, 2);
  std::vector<TLomakeTulCell> out;
  // Hands the cells to the caller without copying and leaves the buffer empty.
  out.swap(FTulBuf);
  return out;
}

void TLomakeEditori::TulRivi(const QString& Avain, const QString& Rivi) {
  QString arg;
  KieliArgumentti(Rivi, arg);
  // Mode 2 prints everything. Other modes print section headings, the main facts of each field and
  // the searches.
  const bool kaikki = FTulMode == 2;
  const auto luku = [this](const QString& Ehto) { return TulLuettava(FKanta, Ehto); };
  const auto luku2 = [&](const QString& Ehto) {
    // A lone X is not a condition and gets a fixed text; anything else is translated as a search
    // of the form's register.
    return Ehto == QLatin1String("X") ? LocText(7797, QStringLiteral("kirjoitus estetty"))
                                      : LocText(7798, QStringLiteral("kirjoitus sallittu, jos")) + QLatin1Char(' ') + luku(Ehto);
  };
  // Adds a heading and its value with the same chapter number. The conditions of the whole form
  // use 1 and the check rules use 2.
  const auto luku1 = [&](int32_t Otsikko, const QString& Teksti, int32_t Luku, const QString& Arvo) {
    AddTulCell(1, LocText(Otsikko, Teksti)).ChapterCapId = Luku;
    AddTulCell(3, Arvo).ChapterCapId = Luku;
  };
  if (Avain == QLatin1String("SECTION")) {
    TLomakeTulCell& c = AddTulCell(1, arg, 15, 4);
    c.BackColor = kTulOtsikkoVari;
    // The section starts a new page. The cell is completed through the reference before another
    // one is added.
    c.PageBreak = true;
  } else if (Avain == QLatin1String("FIELD")) {
    // Also an unknown field ends the previous field's link: its filter and
    // format lines would otherwise print in the wrong register.
    FTulStr.clear();
    const QStringList osat = KieliLista(arg, true);
    int32_t numero = 0;
    if (!osat.isEmpty() && osat[0].startsWith(QLatin1Char('K'))) numero = osat[0].mid(1, 10).toInt();
    TSelkarKentat* kentat = SelkarKentat();
    TKenttaMaaritys* m = numero > 0 && FKanta && kentat ? kentat->Kentta(FKanta, numero) : nullptr;
    // A field that the register does not know prints nothing, not even its number.
    if (!m) return;
    AddTulCell(1, m->Nimi());
    QString tyyppi = TulTyyppiTeksti(m->Tyyppi());
    if (m->IsMulti()) tyyppi = LocText(5866, QStringLiteral("Monirivinen")) + QLatin1Char(' ') + tyyppi.toLower();
    AddTulCell(3, tyyppi);
    AddTulCell(2, LocText(12306, QStringLiteral("GDPR-luokitus")));
    AddTulCell(3, m->GetGDPRLuokitusAsText());
    if (!kaikki) return;
    if (TKanta* link = TulRekisteri(m->LinkKanta())) {
      AddTulCell(2, LocText(7790, QStringLiteral("rekisteri")));
      AddTulCell(3, TulRekisterinNimi(link));
      AddTulCell(2, LocText(7791, QStringLiteral("oletusnäkymä")));
      AddTulCell(3, TulLuettava(link, m->LinkMuoto()));
      // Begins the text that the filter lines continue. With register R, a FilterField K5 and a
      // FilterOperator = it grows to R:K5=, and the colon later separates the register from the
      // filter.
      FTulStr = link->Nimi() + QLatin1Char(':');
    }
    // The options for width and height fit no branch here, so sizes are left out of the printout.
    for (qsizetype i = 1; i < osat.size(); ++i) {
      const QString& o = osat[i];
      if (o == QLatin1String("X")) {
        AddTulCell(2, LocText(7792, QStringLiteral("rivimäärän muuttaminen estetty")), 2, 3);
      } else if (o.startsWith(QLatin1String("N:"))) {
        AddTulCell(2, LocText(7793, QStringLiteral("aliasnimi")));
        AddTulCell(3, o.mid(2));
      } else if (o.startsWith(QLatin1String("H:"))) {
        AddTulCell(2, LocText(9040, QStringLiteral("Ohjeteksti")).toLower());
        AddTulCell(3, lomake::KoodiRivinvaihdoiksi(o.mid(2)));
      }
    }
  } else if (Avain == QLatin1String("DATA")) {
    QString haku = Trim(arg), alias;
    const qsizetype i = haku.indexOf(QStringLiteral(",\"N:"));
    if (i >= 0) {
      const QString optio = haku.mid(i + 1);
      // Takes 3 characters off the front and 1 off the end: "N:Nimi" with its quotes is 8 long, so
      // the 4 characters from index 3 give Nimi.
      alias = optio.size() >= 4 ? optio.mid(3, optio.size() - 4) : QString();
      haku = haku.left(i);
    }
    AddTulCell(1, LocText(7779, QStringLiteral("Tietokenttä")));
    AddTulCell(3, luku(haku));
    if (!alias.isEmpty()) {
      AddTulCell(2, LocText(7793, QStringLiteral("aliasnimi")));
      AddTulCell(3, alias);
    }
  } else if (!kaikki) {
    // The order of the branches matters: sections, fields and searches are handled above and print
    // in every mode, while all that follows is for mode 2 only.
    return;
  } else if (Avain == QLatin1String("TEXT")) {
    AddTulCell(1, LocText(5819, QStringLiteral("Ohjekenttä")));
    AddTulCell(3, lomake::KoodiRivinvaihdoiksi(arg));
  } else if (Avain == QLatin1String("URL")) {
    const QStringList osat = KieliLista(arg, true);
    AddTulCell(1, LocText(7801, QStringLiteral("linkki")));
    // The parts swap places as in ParseURL, so the second part is shown above the first. If there
    // are not exactly two, the argument is printed as written.
    AddTulCell(3, osat.size() == 2 ? osat[1] + QStringLiteral("\r\n") + osat[0] : arg);
  } else if (Avain == QLatin1String("READIF")) {
    AddTulCell(2, LocText(7795, QStringLiteral("ehto näkymiselle")));
    AddTulCell(3, luku2(arg));
  } else if (Avain == QLatin1String("WRITEIF")) {
    AddTulCell(2, LocText(7796, QStringLiteral("kirjoitusehto")));
    AddTulCell(3, luku2(arg));
  } else if (Avain == QLatin1String("UPDATETOSTUDENTIF")) {
    AddTulCell(2, LocText(11616, QStringLiteral("Kentän päivitys opiskelijarekisteriin")));
    AddTulCell(3, arg == QLatin1String("X") ? LocText(11617, QStringLiteral("Aina")) : luku(arg));
  } else if (Avain == QLatin1String("STYLE")) {
    if (Rivi.contains(QLatin1Char('B'))) {
      AddTulCell(2, LocText(7799, QStringLiteral("fontti")));
      AddTulCell(3, LocText(7800, QStringLiteral("lihavoitu")));
    }
  } else if (Avain == QLatin1String("FILTERFIELD") || Avain == QLatin1String("FILTEROPERATOR")) {
    // Added only after a field with a link has begun the text. The parts are joined in the order
    // of their lines, so the field has to come before the operator.
    if (!FTulStr.isEmpty()) FTulStr += arg;
  } else if (Avain == QLatin1String("FILTERVALUE") || Avain == QLatin1String("LINKFORMAT")) {
    const qsizetype kaksoispiste = FTulStr.indexOf(QLatin1Char(':'));
    // No colon means that the latest field has no link, and the line prints nothing.
    if (kaksoispiste < 0) return;
    TKanta* link = TulRekisteri(FTulStr.left(kaksoispiste));
    if (Avain == QLatin1String("FILTERVALUE")) {
      AddTulCell(2, LocText(7794, QStringLiteral("rajaus")));
      // Two registers are involved: the filter field and operator are read in the linked register,
      // but the value in the form's own. The text is not cleared, so a LinkFormat line after this
      // one still finds its register.
      AddTulCell(3, link ? TulLuettava(link, FTulStr.mid(kaksoispiste + 1)) + QLatin1Char(' ') + luku(arg)
                         : QStringLiteral("???"));
    } else {
      AddTulCell(2, LocText(7802, QStringLiteral("näkymä")));
      AddTulCell(3, link ? TulLuettava(link, arg) : QStringLiteral("???"));
    }
  } else if (Avain == QLatin1String("REQUIREDFIELD")) {
    AddTulCell(2, LocText(7804, QStringLiteral("pakollinen")), 2, 3);
  } else if (Avain == QLatin1String("DEFAULTVALUE")) {
    AddTulCell(2, LocText(7803, QStringLiteral("oletusarvo")));
    AddTulCell(3, luku(arg));
  } else if (Avain == QLatin1String("DEFAULTMODE")) {
    // Only the value 1 is printed; the other digits leave no row. CopyMode below follows the same
    // rule.
    if (KieliViimeinenNumero(Rivi) == 1) AddTulCell(2, LocText(7808, QStringLiteral("oletusarvo heti lomakkeelle")), 0, 3);
  } else if (Avain == QLatin1String("COPYMODE")) {
    if (KieliViimeinenNumero(Rivi) == 1) AddTulCell(2, LocText(7807, QStringLiteral("kopioitava")), 0, 3);
  } else if (Avain == QLatin1String("CHARCOUNT")) {
    // A count of 0 is printed, but a negative or unreadable one is not, in line with the default
    // of -1 used in reading.
    if (KieliArvo(arg, -1) >= 0) {
      AddTulCell(2, LocText(7805, QStringLiteral("tulostuvia merkkejä")));
      AddTulCell(3, arg);
    }
  } else if (Avain == QLatin1String("CHARMAX")) {
    if (KieliArvo(arg, 0) > 0) {
      AddTulCell(2, LocText(7806, QStringLiteral("merkkejä max")));
      AddTulCell(3, QString::number(KieliArvo(arg, 0)));
    }
  } else if (Avain.startsWith(QLatin1String("MULTIDEFAULTS"))) {
    // Cut in the same way as in ParseMultiDefaults and with the same limits on the row number. The
    // field type is not tested, since printing has no current item.
    const QString loput = Rivi.mid(13);
    const qsizetype tyhja = loput.indexOf(QLatin1Char(' '));
    int32_t n = 0;
    if (tyhja < 0 || !KieliLuku(loput.left(tyhja), n) || n < 1 || n > 1000) return;
    AddTulCell(2, Format(LocText(10478, QStringLiteral("rivin %d oletusarvo")), {n}));
    AddTulCell(3, luku(loput.mid(tyhja + 1)));
  } else if (Avain == QLatin1String("CONDITION")) {
    luku1(2670, QStringLiteral("Ehto lomakkeen näkymiselle"), 1, luku(Trim(arg)));
  } else if (Avain == QLatin1String("NEWCONDITION")) {
    luku1(9861, QStringLiteral("Ehto lomakkeen näkymiselle uutta korttia luodessa"), 1, luku(Trim(arg)));
  } else if (Avain == QLatin1String("ATTACHMENTSREAD")) {
    luku1(10885, QStringLiteral("Ehto liitetiedostojen näkymiselle"), 1, luku(Trim(arg)));
  } else if (Avain == QLatin1String("ATTACHMENTSCHANGE")) {
    luku1(10886, QStringLiteral("Ehto liitetiedostojen muokkaamiselle"), 1, luku(Trim(arg)));
  } else if (Avain == QLatin1String("CHECK")) {
    const qsizetype alku = Rivi.indexOf(QLatin1Char('"'));
    // A missing first quote also gives -1, so the one test below covers both marks.
    const qsizetype pari = alku < 0 ? -1 : Rivi.indexOf(QStringLiteral("\","), alku + 1);
    if (pari < 0) return;
    // The rule gets a heading over all 4 columns, then a row for the message and one for the
    // condition. All five cells carry chapter 2, which keeps the rules apart from the form
    // conditions in chapter 1.
    AddTulCell(1, LocText(7778, QStringLiteral("Tarkistussääntö")), 0, 4).ChapterCapId = 2;
    AddTulCell(2, LocText(4228, QStringLiteral("Viesti"))).ChapterCapId = 2;
    AddTulCell(3, lomake::KoodiRivinvaihdoiksi(Rivi.mid(alku + 1, pari - alku - 1))).ChapterCapId = 2;
    AddTulCell(2, LocText(4969, QStringLiteral("Ehto"))).ChapterCapId = 2;
    AddTulCell(3, luku(Rivi.mid(pari + 2))).ChapterCapId = 2;
  }
}
