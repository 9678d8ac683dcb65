/*
 * Takes the receipt of a batch settlement through its stages: the constructor decides whether this
 * till prints one and predicts its record, abre opens it on the printer, and imprime prints and
 * records it. aberto_ ties the last two together, so imprime does nothing without a successful
 * abre before it.
 */
#include "app/pos/comprovante_nao_fiscal.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/geradores.h"
#include "common/relogio.h"
#include "platform/db/statement.h"

namespace zx {

ComprovanteBaixaLote::ComprovanteBaixaLote() : emite_(emite_comprovante_nao_fiscal_caixa()) {
    if (emite_) {
        const int ano = relogio().date().year();
        // The predicted number is the one after the generator's value for the year: 41 there gives
        // 42 here.
        previsto_ = {numero_caixa, ano,
                     static_cast<int>(consulta_gerador_cupom_fiscal(dm_frente_caixa->Firebird, ano)) +
                         1};
    }
}

bool ComprovanteBaixaLote::abre(int pessoa) {
    aberto_ = false;
    // Having nothing to print counts as success, so the run may commit; a later imprime returns at
    // once.
    if (!emite_) {
        return true;
    }
    QString cnpj_cpf, nome, endereco;
    {
        db::Statement st(dm->Firebird,
                         "SELECT CNPJ_CPF, NOME, ENDERECO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = pessoa;
        st.execute();
        // A person not found leaves the three texts empty, and the receipt is opened all the same.
        if (st.next()) {
            cnpj_cpf = st.field(0).asString();
            nome = st.field(1).asString();
            endereco = st.field(2).asString();
        }
    }
    if (!abre_comprovante_nao_fiscal_repetindo(cnpj_cpf, nome, endereco)) {
        return false;
    }
    aberto_ = true;
    pessoa_ = pessoa;
    return true;
}

void ComprovanteBaixaLote::imprime(const char* indice, int forma_pagamento, double valor_titulo,
                                   double valor_pago, double juros, double desconto) {
    if (!aberto_) {
        return;
    }
    // Cleared before printing, so a second call cannot print the same opening again, even if this
    // one throws.
    aberto_ = false;
    // The receipt's audit rows belong to the till's coupon screen.
    const int tela = tela_sistema_atual;
    tela_sistema_atual = busca_codigo_tela_frente_caixa(QStringLiteral("frmmov_cupom_fiscal"));
    // The destructor puts the screen code back on every way out, exceptions included.
    struct Volta {
        int tela;
        ~Volta() { tela_sistema_atual = tela; }
    } const volta{tela};
    // The record names the person the receipt is for; the caller's selection comes back after.
    const int selecionado = cliente_selecionado;
    cliente_selecionado = pessoa_;
    // emite_comprovante_nao_fiscal_mantendo_chave saves the selection only after this change, so
    // what it restores is pessoa_; this guard brings back the caller's.
    struct VoltaPessoa {
        int pessoa;
        ~VoltaPessoa() { cliente_selecionado = pessoa; }
    } const volta_pessoa{selecionado};
    emite_comprovante_nao_fiscal_mantendo_chave(
        campo_frente_caixa(indice), forma_pagamento, arredonda_valor(valor_titulo),
        arredonda_valor(valor_pago), arredonda_valor(juros), arredonda_valor(desconto));
}

}  // namespace zx
