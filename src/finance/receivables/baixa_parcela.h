#pragma once
// What the settlement windows of one receivable and one payable instalment do alike: the
// instalment (`titulo`) with its payment rows (`itens`) typed in a grid whose last row is the
// proposed payment.

#include <QString>

#include <optional>

#include <functional>

class QDate;
class QPushButton;
class QTableView;
class QWidget;

namespace zx {
namespace db {
class ClientDataSet;
}
namespace ui {
class Janela;
class ModeloGrade;
}  // namespace ui

// A number of the row, 0 when empty.
double valor_campo(db::ClientDataSet& ds, const char* campo);
// A maintained sum or maximum of the rows, 0 when there is none.
double valor_agregado(db::ClientDataSet& ds, const char* nome);
// Typed amounts are read with a leading zero, so an empty text is 0; a text that is no number is
// said, and nothing comes back.
std::optional<double> le_valor_digitado(const QString& texto);
// The latest payment date among the rows still listed (invalid when none).
QDate ultima_data_pagamento(db::ClientDataSet& itens);

// The instalment's SALDO_LIQUIDO (`liquido`), its SALDO (the same, 0 when negative) and its
// ULTIMA_DATA_PAGAMENTO from the rows still listed, posted.
void poe_saldo_titulo(db::ClientDataSet& titulo, db::ClientDataSet& itens, double liquido);

// The window's keys: F2 the product lookup, Ctrl+H the audit rows of the instalment, F10 `grava`
// while "Gravar" is enabled.
void define_teclas_baixa(ui::Janela& janela, db::ClientDataSet& titulo, QPushButton* btngravar,
                         std::function<void()> grava);
// Leaving with unsaved changes: the question, true for "Sim".
bool confirma_saida_baixa();

// The read-only grid of the customer cheques that paid the instalment.
void liga_grade_cheques_recebidos(db::ClientDataSet& cheques, QTableView* grade);

// What was typed into the focused box of `janela` and not yet written, as leaving it would.
void confirma_digitado(QWidget* janela);
// Something was typed or changed and not saved.
bool baixa_alterada(QWidget* janela, ui::ModeloGrade& modelo, db::ClientDataSet& itens,
                    db::ClientDataSet& titulo);
// Before the save: the row being typed is posted with its checks (a refusal aborts); a proposed
// row never touched is dropped; the instalment is posted.
void posta_baixa_digitada(ui::ModeloGrade& modelo, db::ClientDataSet& itens,
                          db::ClientDataSet& titulo);
// Every unsaved change of the rows and of the instalment undone.
void desfaz_baixa(db::ClientDataSet& itens, db::ClientDataSet& titulo);

}  // namespace zx
