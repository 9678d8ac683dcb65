#pragma once
// What both closing windows of a service order (workshop and technical assistance) do alike:
// the freight, expense and discount entries with the order total, the key filter of the money
// fields, the DAV mirrors of a saved order and its items, and a stand-in for the window while
// its grid is declared (before the window exists).

#include "common/hash_registros.h"
#include "service_orders/baixa_ordem_servico.h"

#include <QString>

#include <vector>

class QLineEdit;

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
}  // namespace db

namespace ordem_servico {

// TOTAL_ORDEM_SERVICO := TOTAL_SERVICO + TOTAL_PRODUTO + VALOR_DESPESA + VALOR_FRETE -
// VALOR_DESCONTO, two decimals; the franchise never enters it. The row is in edit or insert.
void calcula_total_ordem_servico(db::ClientDataSet& cdsordem_servico);

// The typed text of VALOR_FRETE, VALOR_DESPESA and VALOR_DESCONTO as their fields' text
// handlers: read with "0" in front, refused with their messages (the silent abort, the field as
// it was), else stored with two decimals and the total recomputed. The discount also follows
// the promotion rule and the company's limit with the prevention password.
void liga_valores_ordem_servico(db::ClientDataSet& cdsordem_servico);
// Only digits, ",", "." (made ","), Backspace, Tab, Enter and Esc reach the edit; anything else
// beeps.
void filtra_teclas_valor(QLineEdit* edit);

// Writes the order's MOV_DAV_ESPELHO row and a MOV_IT_DAV_ESPELHO row for each item of
// `itens` (its EMPRESA, NUMERO and SEQ) that has none, in one transaction of its own; rows
// already there are left alone. False (rolled back, the message shown and logged) when the
// database refused.
bool grava_espelhos_dav_ordem_servico(db::Connection& banco, int empresa, int numero,
                                      db::ClientDataSet& itens);

// The row-hash entries of the items changed since the order was read (those already numbered):
// each item's row and its product's.
std::vector<RegistroHash> hash_itens_alterados(db::ClientDataSet& itens);

// A closing window as its grid's declaration needs it before the window is built: the kind is
// known at once, everything else reaches the window once `alvo` is set.
class PonteBaixaOrdemServico : public BaixaOrdemServico {
public:
    explicit PonteBaixaOrdemServico(TipoBaixa tipo) : tipo_(tipo) {}
    BaixaOrdemServico* alvo = nullptr;

    TipoBaixa tipo() const override { return tipo_; }
    QWidget* janela() override { return a().janela(); }
    db::Connection& banco() override { return a().banco(); }
    QString tela_privilegio() const override { return a().tela_privilegio(); }
    db::ClientDataSet& cdsordem_servico() override { return a().cdsordem_servico(); }
    db::ClientDataSet& cdsit_ordem_servico() override { return a().cdsit_ordem_servico(); }
    db::ClientDataSet* cdsit_ordem_servico_funcionario() override {
        return a().cdsit_ordem_servico_funcionario();
    }
    bool permite_alterar_itens() const override { return a().permite_alterar_itens(); }
    bool possui_itens_gravados() const override { return a().possui_itens_gravados(); }
    bool edicao_habilitada() const override { return a().edicao_habilitada(); }
    void recarrega() override { a().recarrega(); }
    void bloqueia_ordem_servico() override { a().bloqueia_ordem_servico(); }
    void libera_bloqueio_registro() override { a().libera_bloqueio_registro(); }
    void habilita_edicao_ordem_servico() override { a().habilita_edicao_ordem_servico(); }
    void desabilita_edicao_ordem_servico() override { a().desabilita_edicao_ordem_servico(); }
    void mostra_financeiro() override { a().mostra_financeiro(); }
    void mostra_itens() override { a().mostra_itens(); }
    void foca_campo(const QString& nome) override { a().foca_campo(nome); }
    void fecha() override { a().fecha(); }

private:
    BaixaOrdemServico& a() const;
    TipoBaixa tipo_;
};

}  // namespace ordem_servico
}  // namespace zx
