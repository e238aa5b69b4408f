/*
 * Loads a student card's exam pieces and turns them into list rows. SetIndex reads the card's
 * records into FKoeLista, kept in falling order of occasion, and ListaToGrid builds one row from
 * each piece, looking up occasion, course and grade book texts through the caches. The constructor
 * creates the columns from one table, whose order the row texts must follow.
 */
#include "registry/gradescreens/KoeArvEdit.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/Koearv.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/GetWithParseriCache.h"

namespace {

struct TKoeSarake {
  int TekstiNro;
  const char* Otsikko;
  TDataType Tyyppi;
};

// ListaToGrid fills its cells by position, so a column added or moved here needs the same change
// in its array of texts.
const TKoeSarake kKoeSarakkeet[] = {
    {35, "Pvm", dtPvm},           {135, "Klo", dtPvm},          {17, "Kurssi", dtTeksti},
    {3513, "Arviointikirja", dtTeksti}, {7399, "Aihe", dtTeksti},  {914, "Arvosana", dtTeksti},
    {4279, "Lisätieto", dtTeksti}, {9517, "Nähty", dtPvm},       {5499, "Muut arvioinnit", dtTeksti},
};

}  // namespace

TKoeArvEdit::TKoeArvEdit(TComponent* AOwner)
    : TSiirtoListBox(AOwner), FCache(std::make_unique<TGetWithParseriCache>()) {
  SetMultiSelect(true);
  TClientKannat* kannat = ClientKannat();
  if (TKanta* k = kannat ? kannat->Known(TKnownKanta::oppkoearv) : nullptr) FKortti = k->RekKorttiCreate();
  SetColCount(static_cast<int32_t>(std::size(kKoeSarakkeet)));
  for (int32_t c = 0; c < ColCount(); ++c) {
    const TKoeSarake& s = kKoeSarakkeet[c];
    Column(c)->SetCaption(LocText(s.TekstiNro, QString::fromUtf8(s.Otsikko)));
    Column(c)->SetDataType(s.Tyyppi);
  }
  // Rows equal in the sorted column are ordered by date, then by time.
  SecondarySortCols().push_back(Column(0));
  SecondarySortCols().push_back(Column(1));
}

TKoeArvEdit::~TKoeArvEdit() = default;

void TKoeArvEdit::SetHenkEdit(THenkEdit* Value) {
  FHenkEdit = Value;
  if (FHenkEdit) FForm = dynamic_cast<TCustomForm*>(FHenkEdit->RekRuutu());
}

void TKoeArvEdit::Init() {
  ClearLines();
  CountCaptionWidths(true);
  SetSortStatus(-1);
}

void TKoeArvEdit::SetIndex(int32_t Value) {
  // The card exists only if the client databases were available at construction; without it the
  // list stays as it is.
  if (!FKortti) return;
  FIndex = Value;
  FKoeLista.clear();
  FKortti->Clear();
  if (FIndex > 0) {
    // The list is disabled while it loads and must be enabled again on both ways out, also when
    // reading throws.
    SetEnabled(false);
    try {
      if (FKortti->Read(FIndex)) {
        QByteArray tieto;
        for (int32_t k = FKortti->GetFirst(tieto); k > 0; k = FKortti->GetNext(tieto)) {
          auto p = std::make_unique<TKoePala>();
          p->SetKoePala(tieto);
          p->SetKoeTilaisuus(k);
          // The comparison is reversed to keep the highest occasion first: with 12, 9 and 4 in the
          // list, 10 goes in before 9.
          const auto i = std::lower_bound(FKoeLista.begin(), FKoeLista.end(), k,
                                          [](const auto& A, int32_t B) { return A->KoeTilaisuus() > B; });
          FKoeLista.insert(i, std::move(p));
        }
      }
      ListaToGrid({});
    } catch (const Exception&) {
      SetEnabled(true);
      throw;
    }
    SetEnabled(true);
  } else {
    ClearLines();
  }
  CountCaptionWidths(false);
}

void TKoeArvEdit::ListaToGrid(const QList<QByteArray>&) {
  ClearLines();
  CountCaptionWidths(true);
  TOhjelmanCachet* cachet = OhjelmanCachet();
  const QString tilaisuudet = QStringLiteral("wkoetilaisuudet");
  int32_t rivi = 0;
  for (const auto& p : FKoeLista) {
    p->SetIndex(1);
    const int32_t t = p->KoeTilaisuus();
    // A piece without a course, or a missing course cache, gives an empty cell instead of a
    // lookup.
    const QString kurssi = p->Kurssi() > 0 && cachet && cachet->KurssiCache()
                               ? cachet->KurssiCache()->KurssiNimi(p->Kurssi(), nullptr, nullptr, false)
                               : QString();
    const QByteArray nahty = p->KuittausPvm();
    const QString solut[] = {
        FCache->Get(tilaisuudet, QStringLiteral("K3"), t, 0),
        FCache->Get(tilaisuudet, QStringLiteral("K4"), t, 0),
        kurssi,
        FCache->Get(QStringLiteral("PkHenk"), QStringLiteral("K2"), p->ArvKirja(), 0),
        FCache->Get(tilaisuudet, QStringLiteral("K2"), t, 0),
        p->Arvosana(),
        p->Lisatieto(),
        nahty.isEmpty() ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy"), PvmRawToDate(nahty, true)),
        TTextMulti::ToPilkkurivi(p->ArvKohteet()),
    };
    for (int32_t c = 0; c < ColCount(); ++c) Add(rivi, c, solut[c], clBlack);
    ++rivi;
  }
  // A status of -1, set by Init, means no chosen sort column, and the rows keep the order of
  // FKoeLista; otherwise the refilled list is sorted again.
  if (SortStatus() != -1) SortAgain();
}
