#pragma once
// A lookup of a company's documents that opens on the latest ones: the 19 highest numbers,
// listed in ascending order with the last one chosen; the searches then read from their value
// as the family does. One of its modes searches by a date.

#include "forms/consulta.h"

#include <string>

namespace zx::receber {

class ConsultaRecentes : public forms::JanelaConsulta {
public:
    // `colunas` and `origem` (" FROM <table> C ...") of every statement; `modo_data` the search
    // mode whose value is a date and `mensagem_data` its refusal.
    ConsultaRecentes(forms::DeclaracaoConsulta d, std::string colunas, std::string origem, int modo_data,
                     QString mensagem_data, QWidget* pai);

    static constexpr int kPagina = 19;

protected:
    void antesDaConsulta() override;
    std::string textoSelecao() const override;
    void parametros(db::Provider& p) const override;
    QString ajustaPesquisa(int m, const QString& t) override;
    void aposConsulta() override;
    void showEvent(QShowEvent* e) override;

private:
    std::string colunas_;
    std::string origem_;
    int modoData_;
    QString mensagemData_;
    bool abrindo_ = false;
};

}  // namespace zx::receber
