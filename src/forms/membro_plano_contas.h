#pragma once
// The code fields a financial document's header shares with the others that take them: the
// chart of accounts, the seller, the cost centre and the collection instruction.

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

// Payables take analytic expense or investment accounts; the refusals say why.
inline std::optional<QString> teste_plano_despesa(const LinhaCodigo& l) {
    const QString tipo = coluna_linha(l, "TIPO");
    const QString lancamento = coluna_linha(l, "TIPO_LANCAMENTO_FINANCEIRO");
    if (tipo == QStringLiteral("Analítico") &&
        (lancamento == QLatin1String("Despesa") || lancamento == QLatin1String("Investimento"))) {
        return std::nullopt;
    }
    if (tipo == QStringLiteral("Sintético")) {
        return QStringLiteral("O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de "
                              "Contas do Nível \"Analítico\". Verifique...");
    }
    if (lancamento == QLatin1String("Receita")) {
        return QStringLiteral("O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é Possível "
                              "Lançar Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". Verifique...");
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

// A seller of the company (or of none); the lookup lists sellers only, so one chosen there is
// only looked for.
inline MembroCodigo membro_vendedor() {
    MembroCodigo v = MembroCodigo::de("vendedor", "VENDEDOR",
                                      "SELECT CADASTRO, NOME, TIPO_VENDEDOR FROM CAD_PESSOA "
                                      "WHERE (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL) AND CADASTRO = :CADASTRO");
    v.semente = "NOME_VENDEDOR";
    v.consulta = "frmcons_pessoa";
    v.cadastro = "frmcad_pessoa";
    v.preenche = {{"NOME_VENDEDOR", "NOME"}};
    v.papeis = Vendedores;
    v.teste = [](const LinhaCodigo& r, bool digitado, db::ClientDataSet&) {
        return teste_papel(r, digitado, "TIPO_VENDEDOR", nullptr, " não está configurado como Vendedor. Verifique...");
    };
    return v;
}

// A company catalogue code with its description beside it; not found clears both silently.
inline MembroCodigo membro_catalogo(const char* nome, const char* campo, const char* sql, const char* destino,
                                    const char* consulta, const char* cadastro) {
    MembroCodigo c = MembroCodigo::de(nome, campo, sql);
    c.semente = destino;
    c.consulta = consulta;
    c.cadastro = cadastro;
    c.preenche = {{destino, "DESCRICAO"}};
    return c;
}

inline MembroCodigo membro_centro_custo() {
    return membro_catalogo("centro_custo", "CENTRO_CUSTO",
                           "SELECT CADASTRO, DESCRICAO FROM CAD_CENTRO_CUSTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                           "DESCRICAO_CENTRO_CUSTO", "frmcons_centro_custo", "frmcad_centro_custo");
}

inline MembroCodigo membro_instrucao_cobranca() {
    MembroCodigo m =
        membro_catalogo("instrucao_cobranca", "INSTRUCAO_COBRANCA",
                        "SELECT CADASTRO, DESCRICAO FROM CAD_INSTRUCAO_COBRANCA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                        "DESCRICAO_INSTRUCAO_COBRANCA", "frmcons_instrucao_cobranca", "frmcad_instrucao_cobranca");
    // A new company has none yet: its lookup offers "Novo".
    m.novo = true;
    return m;
}

}  // namespace zx::forms
