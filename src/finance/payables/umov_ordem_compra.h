#pragma once
// "Abertura das Ordens de Compra": a purchase order opened for a supplier, a vehicle and the
// employee sent to buy, kept "Pendente" until the management window closes it. A stored order's
// supplier change is refused while any of its titles was paid; the order printed after a save is
// the one stored, under the number the save took.

#include "forms/codigos_cabecalho.h"
#include "forms/janela_movimento.h"

#include <vector>

namespace zx::forms {
class CodigosCabecalho;
}

namespace zx::pagar {

class Tfrmmov_ordem_compra : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_ordem_compra(QWidget* pai = nullptr);
    ~Tfrmmov_ordem_compra() override;

    void btnexcluirClick();
    void btnimprimirClick();
    void sbnumeroClick();

protected:
    void novoRegistro() override;
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    void showEvent(QShowEvent* e) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    // The stored order shown, read again; false when there is none.
    bool recarrega();

    QPushButton* btnexcluir_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
};

// The order's supplier (suppliers only, typed or chosen), vehicle and employee (employees only).
std::vector<forms::MembroCodigo> membros_ordem_compra();
// The payable cheque gate over the order's titles; true when its payments can be undone.
bool situacao_cheques_ordem_compra(QWidget* janela, int fornecedor, int numero);
// The order row's pending change (a deletion or the reopening) stored with the deletion of the
// company cheques of its titles, in one transaction; false when the database refused a row.
bool grava_ordem_compra_com_cheques(db::ClientDataSet& ordem, int fornecedor, int numero);
// The order `numero` of the company in use printed by the text-printing window.
void imprime_ordem_compra(int numero, QWidget* janela);
// Whether the supplier `fornecedor`'s titles of the order `numero` carry any payment row.
bool ordem_compra_tem_pagamento(int fornecedor, int numero);
// The supplier-change refusal naming the old supplier.
QString recusa_troca_fornecedor_ordem(const QString& nome);

void registra_tela_ordem_compra();

}  // namespace zx::pagar
