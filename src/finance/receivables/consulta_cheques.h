#pragma once
// What the received- and issued-cheque lookups share: the opening on the company's newest
// cheques, the searches by a key with the caller's filter word, the due-date prompt, and the
// chosen cheque handed back (record number, bank, agency, account and cheque number).

#include "forms/consulta.h"

#include <string>

namespace zx::db {
class Statement;
}

namespace zx::receber {

// The declaration both lookups start from: company rows, searched by cheque number.
forms::DeclaracaoConsulta declaracao_consulta_cheques(const QString& tela, const QString& titulo, const char* tabela);

class ConsultaCheques : public forms::JanelaConsulta {
public:
    // `colunas` and `origem` (" FROM ... CH ...") of every statement; `modo_vencimento` the
    // search mode whose value is a date. The declaration's table names the generator.
    ConsultaCheques(forms::DeclaracaoConsulta d, std::string colunas, std::string origem, int modo_vencimento,
                    QWidget* pai);

protected:
    // The condition of the caller's word (without "AND"), empty for none.
    virtual std::string condicao_filtro() const = 0;
    // The values the condition names.
    virtual void parametros_filtro(db::Provider&) const {}
    virtual void parametros_filtro(db::Statement&) const {}

    void antesDaConsulta() override;
    std::string textoSelecao() const override;
    std::string condicao() const override;
    void parametros(db::Provider& p) const override;
    QString ajustaPesquisa(int m, const QString& t) override;
    void aposConsulta() override;
    void showEvent(QShowEvent* e) override;
    void aposSelecionar() override;

private:
    std::string tabela_;
    std::string colunas_;
    std::string origem_;
    int modoVencimento_;
    bool abrindo_ = false;
    long long desde_ = 0;
};

}  // namespace zx::receber
