#include "reports/sales/vendas_faturadas.h"

#include "platform/db/statement.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zx::relatorios_vendas {
namespace vendas_faturadas {

std::string nome(const char* alias, const char* sufixo) {
    return std::string(alias) + "_" + sufixo;
}

}  // namespace vendas_faturadas

using vendas_faturadas::nome;

CondicaoSql& CondicaoSql::operator+=(const CondicaoSql& outra) {
    texto += outra.texto;
    parametros.insert(parametros.end(), outra.parametros.begin(), outra.parametros.end());
    return *this;
}

void vincula(db::Statement& st, const CondicaoSql& condicao) {
    for (const auto& [parametro, valor] : condicao.parametros) {
        st.param(parametro) = valor;
    }
}

CondicaoSql cupons_faturados(const char* alias, const QString& tipo_documento, const char* alias_item) {
    const std::string a(alias);
    CondicaoSql c;
    c.texto = "  AND " + a + ".STATUS = :" + nome(alias, "STATUS");
    c.parametros.emplace_back(nome(alias, "STATUS"), db::Value(QStringLiteral("Faturado")));
    if (!tipo_documento.isEmpty()) {
        c.texto += "  AND " + a + ".TIPO_DOCUMENTO = :" + nome(alias, "TIPO_DOCUMENTO");
        c.parametros.emplace_back(nome(alias, "TIPO_DOCUMENTO"), db::Value(tipo_documento));
    }
    if (alias_item) {
        c.texto += "  AND " + std::string(alias_item) + ".STATUS = :" + nome(alias_item, "STATUS");
        c.parametros.emplace_back(nome(alias_item, "STATUS"), db::Value(QStringLiteral("Faturado")));
    }
    return c;
}

CondicaoSql notas_faturadas(const char* alias, const char* alias_natureza, bool comissao) {
    const std::string a(alias);
    const std::string na(alias_natureza);
    CondicaoSql c;
    c.texto = "  AND (" + a + ".STATUS = :" + nome(alias, "FATURADA") + " OR " + a +
              ".STATUS = :" + nome(alias, "AUTORIZADA") + ")" + "  AND " + a +
              ".NOTA_FISCAL_ENTRADA = :" + nome(alias, "ENTRADA") + "  AND " + a +
              ".NOTA_FISCAL_PRODUTOR = :" + nome(alias, "PRODUTOR") + "  AND " + na +
              ".GERA_FATURAMENTO_OPERACIONAL = :" + nome(alias_natureza, "FATURAMENTO");
    c.parametros = {{nome(alias, "FATURADA"), db::Value(QStringLiteral("Faturada"))},
                    {nome(alias, "AUTORIZADA"), db::Value(QStringLiteral("NFE Autorizada"))},
                    {nome(alias, "ENTRADA"), db::Value(QStringLiteral("1"))},
                    {nome(alias, "PRODUTOR"), db::Value(QStringLiteral("1"))},
                    {nome(alias_natureza, "FATURAMENTO"), db::Value(QStringLiteral("2"))}};
    if (comissao) {
        c.texto += "  AND " + na + ".GERA_COMISSAO_VENDEDOR = :" + nome(alias_natureza, "COMISSAO");
        c.parametros.emplace_back(nome(alias_natureza, "COMISSAO"), db::Value(QStringLiteral("2")));
    }
    return c;
}

CondicaoSql pedidos_aprovados(const char* alias, const char* alias_item) {
    const std::string a(alias);
    CondicaoSql c;
    c.texto = "  AND " + a + ".STATUS = :" + nome(alias, "STATUS");
    c.parametros.emplace_back(nome(alias, "STATUS"), db::Value(QStringLiteral("Aprovado")));
    if (alias_item) {
        c.texto += "  AND " + std::string(alias_item) + ".ITEM_CANCELADO = :" + nome(alias_item, "CANCELADO");
        c.parametros.emplace_back(nome(alias_item, "CANCELADO"), db::Value(QStringLiteral("Não")));
    }
    return c;
}

CondicaoSql periodo(const char* coluna, const char* nomeParametro, const QDate& inicial, const QDate& final,
                    bool carimbo_tempo) {
    const std::string p(nomeParametro);
    CondicaoSql c;
    if (carimbo_tempo) {
        c.texto = "  AND " + std::string(coluna) + " >= :" + p + "_INICIAL  AND " + std::string(coluna) +
                  " < :" + p + "_FINAL";
        c.parametros = {{p + "_INICIAL", db::Value(QDateTime(inicial, QTime(0, 0)))},
                        {p + "_FINAL", db::Value(QDateTime(final.addDays(1), QTime(0, 0)))}};
    } else {
        c.texto = "  AND " + std::string(coluna) + " BETWEEN :" + p + "_INICIAL AND :" + p + "_FINAL";
        c.parametros = {{p + "_INICIAL", db::Value(inicial)}, {p + "_FINAL", db::Value(final)}};
    }
    return c;
}

CondicaoSql notas_autorizadas(const char* alias, const char* alias_natureza) {
    const std::string a(alias);
    const std::string na(alias_natureza);
    CondicaoSql c;
    c.texto = "  AND " + a + ".STATUS = :" + nome(alias, "AUTORIZADA") + "  AND " + na +
              ".GERA_FATURAMENTO_OPERACIONAL = :" + nome(alias_natureza, "FATURAMENTO");
    c.parametros = {{nome(alias, "AUTORIZADA"), db::Value(QStringLiteral("NFE Autorizada"))},
                    {nome(alias_natureza, "FATURAMENTO"), db::Value(QStringLiteral("2"))}};
    return c;
}

}  // namespace zx::relatorios_vendas

namespace zx::relatorios_vendas {

CondicaoSql titulos_pagamento(const char* alias, PagamentoTitulo pagamento) {
    const std::string a(alias);
    CondicaoSql c;
    switch (pagamento) {
    case PagamentoTitulo::AVista:
        c.texto = "  AND " + a + ".A_VISTA = :" + nome(alias, "A_VISTA");
        c.parametros.emplace_back(nome(alias, "A_VISTA"), db::Value(QStringLiteral("2")));
        break;
    case PagamentoTitulo::Entrada:
        c.texto = "  AND " + a + ".ENTRADA = :" + nome(alias, "ENTRADA");
        c.parametros.emplace_back(nome(alias, "ENTRADA"), db::Value(QStringLiteral("2")));
        break;
    case PagamentoTitulo::Crediario:
        c.texto = "  AND " + a + ".A_VISTA = :" + nome(alias, "A_PRAZO") + "  AND " + a + ".ENTRADA = :" +
                  nome(alias, "A_PRAZO");
        c.parametros.emplace_back(nome(alias, "A_PRAZO"), db::Value(QStringLiteral("1")));
        break;
    }
    return c;
}

CondicaoSql titulos_cupons_notas(const char* alias) {
    const std::string a(alias);
    CondicaoSql c;
    c.texto = "  AND (" + a + ".DOCUMENTO = :" + nome(alias, "DOCUMENTO_01") + " OR " + a + ".DOCUMENTO = :" +
              nome(alias, "DOCUMENTO_02") + ")";
    c.parametros = {{nome(alias, "DOCUMENTO_01"), db::Value(QStringLiteral("CF"))},
                    {nome(alias, "DOCUMENTO_02"), db::Value(QStringLiteral("NF"))}};
    return c;
}

forms::FiltroCodigo filtro_cliente(const QString& coluna) {
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("cliente");
    f.legenda = QStringLiteral("Cliente");
    f.rotulo = QStringLiteral("Cliente");
    f.assunto = QStringLiteral("Cliente");
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    f.por_empresa = false;
    f.coluna_papel = "TIPO_CLIENTE";
    f.papel = QStringLiteral("Cliente");
    f.tipos_pessoa.clientes = true;
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.coluna = coluna;
    return f;
}

}  // namespace zx::relatorios_vendas
