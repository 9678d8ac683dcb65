#pragma once
// The chart-of-accounts code of a document header, shared by every header that takes one.

#include "forms/codigos_cabecalho.h"

#include <QString>

#include <optional>

namespace zx::forms {

// Only an analytic revenue account takes revenue; the refusals say why.
inline std::optional<QString> teste_plano_receita(const LinhaCodigo& l) {
    const QString tipo = coluna_linha(l, "TIPO");
    const QString lancamento = coluna_linha(l, "TIPO_LANCAMENTO_FINANCEIRO");
    if (tipo == QStringLiteral("Analítico") && lancamento == QLatin1String("Receita")) {
        return std::nullopt;
    }
    if (tipo == QStringLiteral("Sintético")) {
        return QStringLiteral("O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de "
                              "Contas do Nível \"Analítico\". Verifique...");
    }
    if (lancamento == QLatin1String("Despesa") || lancamento == QLatin1String("Investimento")) {
        return QStringLiteral("O Plano de Contas Selecionado é um Lançamento Financeiro de \"Despesa\" ou \"Investimento\"."
                              "\rSomente é Possível Lançar Plano de Contas do Tipo \"Receita\". Verifique...");
    }
    return QString();
}

// The member `plano_contas` over the row's PLANO_CONTAS, its description beside it, with the
// chart's lookup and registration; `teste` decides which accounts the header takes.
inline MembroCodigo membro_plano_contas(TesteCodigo teste) {
    MembroCodigo m = MembroCodigo::de("plano_contas", "PLANO_CONTAS",
                                      "SELECT CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO FROM CAD_PLANO_CONTAS "
                                      "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    m.largura_texto = 15;
    m.semente = "DESCRICAO_PLANO_CONTAS";
    m.consulta = "frmcons_plano_contas";
    m.cadastro = "frmcad_plano_contas";
    m.preenche = {{"DESCRICAO_PLANO_CONTAS", "DESCRICAO"}};
    m.teste = std::move(teste);
    return m;
}

}  // namespace zx::forms
