/*
 * Turns the object of a grid row into cell text. The group columns cast it to TRyhma and leave the
 * cell empty for other rows, with the four date columns sharing one formatter, while the
 * grade-book column adds a remark to the hint it builds from GetInfo.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"

#include "Utils/Locale.h"
#include "platform/Format.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"

QString RyhmaPvmTeksti(int32_t Pvm) {
  // The number is a whole TDateTime day count with no time part: 45000 shows as 15.03.2023.
  return Pvm > 0 ? FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), static_cast<TDateTime>(Pvm)) : QString();
}

QString TRyhmaAlkaaSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? RyhmaPvmTeksti(r->RyhmaAlkaa(false, nullptr)) : QString();
}

QString TRyhmaLoppuuSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? RyhmaPvmTeksti(r->RyhmaLoppuu(false, nullptr)) : QString();
}

QString TIlmAlkaaEHOPS::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? RyhmaPvmTeksti(r->IlmAlkaaEHOPS()) : QString();
}

QString TIlmLoppuuEHOPS::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? RyhmaPvmTeksti(r->IlmLoppuuEHOPS()) : QString();
}

QString TRyhmaOpintoJaksossaSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? r->OpintojaksoCaption() : QString();
}

QString TMuuTyoArvKirjaSarake::HintText(TObject* Olio) {
  QString s = GetInfo(Olio);
  // In other states the hint stays the plain info text.
  if (Tila(Olio) == 1)
    AddInfoItem(s, LocText(11008, QStringLiteral("Tehtävän tiedot poikkeavat Selkarin arviointikirjan tiedoista.")),
                QString(), QStringLiteral("<color=clMaroon> </color>"));
  return s;
}
