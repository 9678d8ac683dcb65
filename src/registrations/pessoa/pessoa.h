#pragma once
// The person registration: customers, suppliers, sellers, employees, carriers and agreement
// partners in one record.

#include "registrations/catalogs/catalogos.h"

#include <QString>

class QDialog;
class QWidget;

namespace zx::db {
class ClientDataSet;
}

namespace zx::pessoa {

catalogos::Membro membro_pessoa();
void registra_telas();

// A phone typed into the nine-digit mask, stored in the eight- or nine-digit form.
QString normaliza_fone(const QString& fone);

// Brings the pages holding the control to the front and focuses it.
void mostra_controle(QWidget* controle);

// The registration of a carrier's vehicles: the person window on the carrier, changed at once,
// with its "Veículos" page in front (0: a new person). The caller's rights are read again after.
void abre_veiculos_transportadora(int transportadora, QWidget* chamador);

// One of the person window's lists, by its table (null for another window).
db::ClientDataSet* lista_pessoa(QDialog* janela, const char* tabela);

}  // namespace zx::pessoa
