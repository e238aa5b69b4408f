/*
 * Lists teaching groups in an editable grid and turns a cell edit into a change record for its
 * group. The set of groups is held as indices in FOrigIdxList, filled by SetRyhmat or by the first
 * HaeUudetTiedot that has a school; later fills pick the groups through that list. Edits come back
 * from the grid through OnEdit to TallennaSolu, which sends them with LahetaMuutokset.
 */
#include "vakri/basedata/VakriArvKerratTietoEdit.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "session/muutos.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriInfo.h"

// Alusta runs from this constructor, so virtual calls made during it reach the overrides of this
// class; from a base constructor they would not.
TArvKerratTietoEdit::TArvKerratTietoEdit(TComponent* AOwner) : TCaptionPerusTietoEdit(AOwner) { Alusta(); }

TArvKerratTietoEdit::~TArvKerratTietoEdit() = default;

TResTiedotCtrl* TArvKerratTietoEdit::LuoListaCtrl() {
  auto* g = new TArvKerratTiedotCtrl(Owner());
  g->SetPerusTyyppi(vakrityyppi::Ryhma);
  g->OnEdit = [this](TCustomRyhCtrl* Sender, TObject* Olio, TRyhSarake* Sarake, const QString& Data,
                     const QString& OrigData) { return TallennaSolu(Sender, Olio, Sarake, Data, OrigData); };
  return g;
}

// The cast holds because LuoListaCtrl makes the list control as a TArvKerratTiedotCtrl.
TArvKerratTiedotCtrl* TArvKerratTietoEdit::Grid() const { return static_cast<TArvKerratTiedotCtrl*>(ListaCtrl()); }

void TArvKerratTietoEdit::CreateSarakkeet() { TCustomPerusTietoEdit::CreateSarakkeet(QString()); }

void TArvKerratTietoEdit::SetRyhmat(const TSafeTList* Ryhmat) {
  if (!Ryhmat) return;
  if (!FOrigIdxList)
    FOrigIdxList = std::make_unique<TSafeIntList>();
  else
    FOrigIdxList->Clear();
  for (int i = 0; i < Ryhmat->Count(); ++i)
    if (auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(Ryhmat->Items(i))))
      FOrigIdxList->AddInt(static_cast<int32_t>(o->Idx()));
  // A list already on show follows at once.
  if (ListaCtrl() && ListaCtrl()->SarakeCount() > 0) Paivita();
}

// The first fill takes groups with no assessment times or interval of their own whose course has
// an ArviointiKertoja of at least 2, and then freezes their indices. Without a school it returns
// earlier, so the next fill still counts as the first. A first fill that finds nothing leaves an
// empty list, and later fills stay empty until SetRyhmat gives groups.
uint32_t TArvKerratTietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  uudet->Clear();
  if (!Koulu()) return 0;
  const bool ensimmainen = !FOrigIdxList;
  TSafeTList* ryhmat = Koulu()->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* r = dynamic_cast<TRyhma*>(static_cast<TObject*>(ryhmat->Items(i)));
    if (!r || r->Tyyppi() != vakrityyppi::Ryhma) continue;
    bool mukaan;
    if (!ensimmainen)
      mukaan = FOrigIdxList->FindInt(static_cast<int32_t>(r->Idx())) >= 0;
    else
      mukaan = !r->ArviointiKerrat() && r->Kurssi() && r->Kurssi()->ArviointiKertoja() >= 2 &&
               r->ArviointiKerratCount() == 0 && MurtoIsZero(r->ArviointiVali());
    if (mukaan) uudet->Add(r);
  }
  if (ensimmainen) {
    FOrigIdxList = std::make_unique<TSafeIntList>();
    for (int i = 0; i < uudet->Count(); ++i)
      FOrigIdxList->AddInt(static_cast<int32_t>(static_cast<TRyhma*>(static_cast<TObject*>(uudet->Items(i)))->Idx()));
  }
  return static_cast<uint32_t>(uudet->Count());
}

bool TArvKerratTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                       const QString& OrigData) {
  auto* olio = dynamic_cast<TVakriBaseClass*>(EditOlio);
  TVakriKoulu* koulu = olio ? olio->Koulu() : nullptr;
  if (!olio || !koulu || !Sarake) return true;
  TVakriMuutos m;
  m.SetMuutosIdx(olio->Idx());
  if (auto* s = dynamic_cast<TArviointiKerratSarake*>(Sarake)) {
    m.AddMuutos(82, OlioIdxBuf(s->FindArvKerta(Data, true)));
  } else if (dynamic_cast<TArviointiValiSarake*>(Sarake)) {
    m.AddMuutos(83, StrToRaw(Data.isEmpty() ? QStringLiteral("0") : Data));
  } else {
    return true;
  }
  // Asked only when the cell stood for several differing values. 0 is the yes answer; with any
  // other the record built above is dropped unsent.
  if (OrigData == VakriUseitaText() &&
      OptionRequest(LocText(3337, QStringLiteral("Ryhmälle on merkitty useita eri resursseja. Tallennetaanko muutokset?")),
                    LocText(3336, QStringLiteral("Tiedon muuttaminen")), nullptr, 0, rqYesNo | rqNoDefault, false,
                    32514, Screen->ActiveForm()) != 0)
    return true;
  LahetaMuutokset(koulu, m.MuutosBuf());
  return true;
}
