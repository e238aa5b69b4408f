/*
 * Sets the report's default fonts, empties its lists and title, and adds or removes entries in
 * whichever list the caller passes; the list owns its entries, so removing one destroys it.
 */
#include "registry/summaries/Tullista.h"

TTulostusLista::TTulostusLista() {
  Font.SetName(QStringLiteral("Arial"));
  Font.SetSize(10);
  HeaderFont.SetName(QStringLiteral("Arial"));
  HeaderFont.SetSize(18);
  HeaderFont.SetStyle(TVirtualFontStyles{vfsBold, vfsUnderline});
}

void TTulostusLista::ClearLists() {
  while (!DataLista.empty()) DataLista.pop_back();
  while (!TilastoLista.empty()) TilastoLista.pop_back();
  Header.clear();
}

void TTulostusLista::AddData(tullista::TDataLista* Lista, const QString& Otsikko, const QString& Koodi) {
  if (Lista) Lista->push_back(std::make_unique<tullista::TDataTietue>(Otsikko, Koodi));
}

void TTulostusLista::RemoveData(tullista::TDataLista* Lista, const QString& Otsikko, int Index) {
  if (!Lista) return;
  // An index past the end removes nothing; it does not fall back to the heading search.
  if (Index >= 0) {
    if (Index < static_cast<int>(Lista->size())) Lista->erase(Lista->begin() + Index);
    return;
  }
  for (auto i = Lista->begin(); i != Lista->end(); ++i)
    if ((*i)->Header == Otsikko) {
      Lista->erase(i);
      return;
    }
}
