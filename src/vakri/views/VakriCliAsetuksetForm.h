// The settings window of one timetable file: what the server knows of the
// file, its general, hour and workload settings, optional features, extra
// information and colours, the web-service pages and the whole-file
// commands (copy, clean, delete, randomise). Nothing is changed in the
// model here: every save goes to the timetabling server, whose change feed
// brings it back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Forms.h"

// Ties a tree of setting pages to one school object, which the methods of the form share through
// FKoulu. Controls are held as plain pointers that start null, so the page builders have to run
// before the loading steps fill the controls, and those before a save reads them back. A selection
// in the tree leads to a page. On saving, AsetusTeksti and KopiointiOptiot pack control states
// into compact texts, while personal web-service rights go out separately through
// TallennaHloOikeudet. A change of the school comes in through a before and after pair of methods,
// and the modal result goes back to whoever opened the window.
class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TColorDialog;
class TComboBox;
class TDateTimePicker;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TNumCheckListBox;
class TNumComboBox;
class TPanel;
class TQuorPvmEdit;
class TQuorTextMurto;
class TSafeIntList;
class TSpeechBubbleControl;
class TSplitter;
class TTreeNode;
class TTreeView;
class TUpdateOlio;
class TVakriKoulu;
class TVariTiedotLista;
struct TVakriVari;


// The control types are only forward declared above, which is enough for pointers; code that calls
// into a control must include its full definition. Apart from the smart pointers at the end of the
// class, the pointer members own nothing by their type, so the destructor does not free them by
// itself.
class TVakriAsetuksetForm : public TForm {
 public:
  explicit TVakriAsetuksetForm(TComponent* AOwner = nullptr);
  // Has to be defined where TSafeIntList and TVakriVari are complete types. The unique_ptr members
  // delete them, and a destructor defaulted here would not compile with forward declarations
  // alone.
  ~TVakriAsetuksetForm() override;

  // The constructor takes only an owner, so the school is assigned separately and must be set
  // before any step that reads it. Until then this is null.
  TVakriKoulu* FKoulu = nullptr;

  // --- frame ---
  TTreeView* Puu = nullptr;
  TSplitter* Splitter1 = nullptr;
  TPanel* Tausta = nullptr;
  TPanel* AlaPanel = nullptr;
  TButton* Ok = nullptr;
  TButton* Peruuta = nullptr;
  TActionList* Toiminnot = nullptr;
  TAction* Save = nullptr;
  // Valid indexes run from 0 to 11. The pages are numbered 1 to 11 in the comments below, so a
  // page number fits as a direct index with slot 0 left over; a page 12 used that way would need a
  // longer array.
  TPanel* Sivut[12] = {};
  TLabel* Ohje1 = nullptr;
  TLabel* Ohje2 = nullptr;
  // The nodes are kept as pointers so that PuuChange can recognise the selected one by identity,
  // without depending on its caption.
  TTreeNode* AsetuksetNode = nullptr;
  TTreeNode* YleAsetuksetNode = nullptr;
  TTreeNode* HoploNode = nullptr;
  TTreeNode* HoploHloOikNode = nullptr;
  TTreeNode* ToiminnotNode = nullptr;
  TTreeNode* VaritNode = nullptr;
  TTreeNode* LisatiedotNode = nullptr;

  // --- page 1: file facts and visibility ---
  TPanel* YlaPanel = nullptr;
  TLabel* TyojarjNimiLbl = nullptr;
  TEdit* TyojarjNimi = nullptr;
  TGroupBox* LukAseFrame = nullptr;
  TCheckBox* JulkinenVakri = nullptr;
  TCheckBox* JulkinenHoplo = nullptr;
  TCheckBox* JulkinenKaikkiKoulut = nullptr;
  TCheckBox* JulkinenICal = nullptr;
  TLabel* ICalFolderLbl = nullptr;
  TEdit* ICalFolder = nullptr;
  TGroupBox* HideAseFrame = nullptr;
  TQuorPvmEdit* FLukkariHidePvmEdit = nullptr;
  TQuorPvmEdit* FLukkariHidePvmOppEdit = nullptr;
  TPanel* VersioPanel = nullptr;
  TEdit* VersioLuotu = nullptr;
  TEdit* VersioNumero = nullptr;
  TEdit* VersioTila = nullptr;
  TEdit* VersioSelite = nullptr;
  TPanel* FileNamePanel = nullptr;
  TLabel* SrvFileNameLbl = nullptr;
  TLabel* SrvFileName = nullptr;
  TLabel* FileSizeLbl = nullptr;
  TLabel* FileSize = nullptr;
  TLabel* FileModLbl = nullptr;
  TLabel* FileMod = nullptr;
  TLabel* FileCreLbl = nullptr;
  TLabel* FileCre = nullptr;
  TLabel* JulkisetLbl = nullptr;
  TLabel* Julkiset = nullptr;

  // --- page 2: other settings ---
  TGroupBox* SijAseFrame = nullptr;
  TEdit* RyhmaErotin = nullptr;
  TCheckBox* chkSortCaptions = nullptr;
  TNumComboBox* RyhmanNimenMuoto = nullptr;
  TNumComboBox* RyhmaNumerointi = nullptr;
  TNumComboBox* LuokanNimenMuoto = nullptr;
  TEdit* SingleSalasana = nullptr;
  TCheckBox* chkAskInLogin = nullptr;
  TCheckBox* chkPrintKuvaus = nullptr;

  // --- page 3: hour and workload calculation ---
  TGroupBox* CalcAseFrame = nullptr;
  TNumComboBox* LaskeSijTuntimaarat = nullptr;
  TCheckBox* chkMinAsDesim = nullptr;
  TCheckBox* chkViikkoAlkaa = nullptr;
  TQuorTextMurto* FJaksotusKerroin = nullptr;
  TQuorTextMurto* FOpetusTyoViikot = nullptr;
  TGroupBox* TyoAseFrame = nullptr;
  TNumComboBox* LaskeTyomaarat = nullptr;
  TPanel* JJarjPanel = nullptr;
  TNumComboBox* FDefaultJJarjLaskennassa = nullptr;
  TPanel* AikavaliPanel = nullptr;
  // The interval is split over two pickers, so neither can guarantee by itself that the start is
  // not later than the end; that takes a look at both values.
  TDateTimePicker* AikavaliAlk = nullptr;
  TLabel* AikavaliViiva = nullptr;
  TDateTimePicker* AikavaliLop = nullptr;
  TCheckBox* chkHuomioiVarattu = nullptr;
  TGroupBox* TALajiFrame = nullptr;
  TEdit* TALajiNimi = nullptr;
  TNumComboBox* TAMoodiOpetus = nullptr;
  TNumComboBox* TAMoodiMuuTyo = nullptr;

  // --- page 4: optional features ---
  TGroupBox* AineittainFrame = nullptr;
  TCheckBox* ArvKerratToiminto = nullptr;
  TLabel* ArvKerratToimintoOhje = nullptr;
  TGroupBox* TyomaaraFrame = nullptr;
  TCheckBox* TALajiToiminto = nullptr;
  TCheckBox* TAMoodiSeuranta = nullptr;
  TLabel* TAMoodiSeurantaOhje = nullptr;
  TGroupBox* KiertotuntikaavioFrame = nullptr;
  TCheckBox* KiertotuntikaavioToiminto = nullptr;

  // --- pages 5 to 7: web service ---
  TGroupBox* HoploYleAseFrame = nullptr;
  TCheckBox* NaytaLisatiedotHoplossa = nullptr;
  TCheckBox* NaytaLuokatHoplossa = nullptr;
  TCheckBox* SalliTulosteetHoplossa = nullptr;
  TCheckBox* NaytaMuistiinpanotHoplossa = nullptr;
  TNumComboBox* FDefaultJJarjHoplossa = nullptr;
  TNumComboBox* FRyhmanNimenMuotoHoplossa = nullptr;
  TNumComboBox* FSijoitustenVariHoplossa = nullptr;
  TNumComboBox* FTarjottimenVariHoplossa = nullptr;
  TGroupBox* HoploModAseFrame = nullptr;
  TCheckBox* SalliRyhmienSijoitteluHoplossa = nullptr;
  TCheckBox* SalliVaraustenSijoitteluHoplossa = nullptr;
  TCheckBox* SalliOminaisuudetHoplossa = nullptr;
  TCheckBox* SalliJaksottamattomatHoplossa = nullptr;
  TCheckBox* SalliMenneetHoplossa = nullptr;
  TCheckBox* SalliTehtavienSijoitteluHoplossa = nullptr;
  TGroupBox* HoploRyhAseFrame = nullptr;
  TCheckBox* EstaRyhmaMaxOppLkmYlitysHoplossa = nullptr;
  TLabel* EstaRyhmaMaxOppLkmYlitysHoplossaOhje = nullptr;
  TGroupBox* HoploModFrame = nullptr;
  TLabel* SalliMuokkausHoplossaOhje = nullptr;
  TPanel* HoploModYlaPanel = nullptr;
  // This list and SalliTulostusHoplossa have one set of CheckListBox handlers between them, so a
  // handler has to find out from Sender which list it is serving.
  TNumCheckListBox* SalliMuokkausHoplossa = nullptr;
  TPanel* HoploModAlaPanel = nullptr;
  TGroupBox* HoploTulFrame = nullptr;
  TLabel* SalliTulostusHoplossaOhje = nullptr;
  TPanel* HoploTulYlaPanel = nullptr;
  TNumCheckListBox* SalliTulostusHoplossa = nullptr;
  TPanel* HoploTulAlaPanel = nullptr;
  TButton* kaikki = nullptr;
  TButton* Tyhjaa = nullptr;

  // --- pages 8 and 9: whole-file commands ---
  TGroupBox* KopioiAseFrame = nullptr;
  TNumComboBox* KopiointiModeCombo = nullptr;
  TEdit* UusiNimiEdit = nullptr;
  TPanel* KopiointiOptioPanel = nullptr;
  TCheckBox* PoistaSijChk = nullptr;
  TCheckBox* NollaaJaksotusChk = nullptr;
  TCheckBox* PoistaJaksotJaJarjChk = nullptr;
  TCheckBox* NollaaPkViittaus = nullptr;
  TCheckBox* PoistaValinnatChk = nullptr;
  TCheckBox* PoistaOpettajatChk = nullptr;
  TCheckBox* PoistaHuoneetJaMuutChk = nullptr;
  TCheckBox* PoistaVarChk = nullptr;
  TButton* KopioiTyoJarj = nullptr;
  TGroupBox* YllapitAseFrame = nullptr;
  TButton* PoistaTyojarj = nullptr;
  TButton* SiivoaTyojarj = nullptr;
  TButton* SekoitaTyojarj = nullptr;

  // --- pages 10 and 11 ---
  TGroupBox* LisatiedotGroup = nullptr;
  TMemo* LisatiedotMemo = nullptr;
  TGroupBox* VaritFrame = nullptr;
  TPanel* VariAlaPanel = nullptr;
  TButton* PalautaVarit = nullptr;
  TColorDialog* CDialog = nullptr;

  // --- created at show ---
  TSpeechBubbleControl* FOhje = nullptr;
  TSpeechBubbleControl* FFileInfo = nullptr;
  TSpeechBubbleControl* FHoploTulInfo = nullptr;
  TSpeechBubbleControl* FHoploModInfo = nullptr;
  TSpeechBubbleControl* FDraftInfo = nullptr;
  // Null until the window is shown, like the other fields of this group. Code that can run
  // earlier, such as a resize, must allow for that.
  TVariTiedotLista* FResVaritLista = nullptr;
  TVariTiedotLista* FYleVaritLista = nullptr;
  int32_t FActiveVariTyyppi = 0;
  QByteArray FValitutVaritBuffer;

  // Events and steps.
  void FormShow(TObject* Sender);
  void PuuChange(TObject* Sender, TTreeNode* Node);
  void CheckControlEnabled(TObject* Sender);
  void LaskeTyomaaratChange(TObject* Sender);
  void AikavaliChange(TObject* Sender);
  void OkClick(TObject* Sender);
  void PeruutaClick(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormClose();
  void PalautaVaritClick(TObject* Sender);
  void chkAskInLoginClick(TObject* Sender);
  void PaivitaJulkisetInfo();
  void TarkistaOikeudet();
  void PaivitaVariLista();
  // Picks between the two colour lists. Both are null before the show, so a caller that early
  // cannot count on getting a list.
  TVariTiedotLista* AktiivinenVariLista() const;
  void VariListaChangeColor(TObject* Sender);
  // Works from bytes to bytes and, being static, uses no field of the form. The caller chooses the
  // text encoding, and the choice matters: "ä" is two bytes in UTF-8 but one in Latin-1, so the
  // results would differ.
  static QByteArray SalaaSalasana(const QByteArray& Salasana);
  // The settings text of the save (27 characters).
  QString AsetusTeksti() const;

  // Web service.
  void LuoHoploKontrollit();
  void NaytaHloOikeudet(int Index);
  void SalliOptMuokkausCheckClick(TObject* Sender);
  void CheckListBoxClick(TObject* Sender);
  void CheckListBoxClickCheck(TObject* Sender);
  void CheckListBoxMouseLeave(TObject* Sender);
  void CheckListBoxButtonClick(TObject* Sender);

  // Whole-file commands.
  void KopiointiOptioChange(TObject* Sender);
  // Tied to the mouse button, so a check state changed by the space bar or from code does not come
  // through here.
  void NollaaPkViittausMouseUp(TObject* Sender);
  void KopioiTyoJarjClick(TObject* Sender);
  void PoistaTyojarjClick(TObject* Sender);
  void SiivoaTyojarjClick(TObject* Sender);
  void SekoitaTyojarjClick(TObject* Sender);
  // Mode is a single unsigned byte. An int is narrowed silently on the way in: the starting value
  // -1 of FKopiointiMode would arrive as 255, so a mode must be chosen before it is passed.
  bool TarkistaNimi(const QString& Nimi, uint8_t Mode);
  // The nine-character options text of the copy.
  QString KopiointiOptiot() const;

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& action) override;
  void Resize() override;

 private:
  // Has to come before LataaArvot and the Tayta methods, which need existing controls to write to.
  void LuoSivut();
  void LuoSivu1();
  void LuoSivu2();
  void LuoSivu3();
  void LuoSivu4();
  void LuoHoploSivut();
  void LuoToimintoSivut();
  void LataaToimintoKuvat();
  void LuoSivu10ja11();
  void TaytaRyhmanNimenMuoto();
  void TaytaLuokanNimenMuoto();
  void LuoTyomaaraKontrollit();
  void TaytaTiedostonTiedot();
  void TaytaVersio();
  void LataaArvot();
  void AsetaHoploKaytossa(bool Kaytossa);
  // False when the server did not take the change record.
  bool TallennaHloOikeudet(TNumCheckListBox* Lista, bool Tulostus);
  // Runs as a pair with KouluAfterChange around a change of the school. Whatever the window must
  // keep over the change has to be put aside here and taken up again there.
  void KouluBeforeChange();
  void KouluAfterChange();
  void NaytaSivu(int Sivu);
  void LyhennaTiedostonNimi();
  // Only answers a question, whereas TarkistaOikeudet returns nothing and has its effect on the
  // form itself.
  bool TarkistaHoploOikeus() const;

  bool FInitDone = false;
  bool FShown = false;
  // Kept beside the label SrvFileName, whose text may be cut to fit. Each shortening has to start
  // from this full name, or characters lost in a narrow window could not return when it is
  // widened.
  QString FSrvFileNameFull;
  // Each check list has a temporary list of its own, so handling one cannot overwrite the marks of
  // the other. Both pointers are null until a list is allocated.
  std::unique_ptr<TSafeIntList> FCheckedTulTemp;
  std::unique_ptr<TSafeIntList> FCheckedModTemp;
  // Holding the colours by pointer keeps their addresses unchanged when the vector grows, so plain
  // pointers to them stay usable. Clearing the vector or removing an entry deletes the colour and
  // ends that.
  std::vector<std::unique_ptr<TVakriVari>> FYleVarit;
  // The combo box knows its current value but not whether that value was changed, so the change is
  // recorded here.
  bool FDefaultJJarjHoplossaMuutettu = false;
  // Starts at -1 so that a mode never set can be told from mode 0.
  int FKopiointiMode = -1;
};

// The settings window of the launcher for the school, modally over
// Kutsuja; its modal result (mrYes: the file is to be deleted), 0 without a
// school.
int AvaaVakriAsetukset(TVakriKoulu* Koulu, TCustomForm* Kutsuja);
