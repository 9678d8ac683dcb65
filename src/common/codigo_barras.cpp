#include "common/codigo_barras.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"

#include <algorithm>

namespace zx {
namespace {

// Weights 3, 1, 3, 1 ... from the rightmost data digit leftwards; a non-digit adds nothing
// but keeps its place.
int digitoVerificador(const QString& corpo) {
    int soma = 0;
    int peso = 3;
    for (int i = static_cast<int>(corpo.size()) - 1; i >= 0; --i) {
        if (corpo[i].isDigit()) {
            soma += corpo[i].digitValue() * peso;
        }
        peso = peso == 3 ? 1 : 3;
    }
    return (10 - soma % 10) % 10;
}

void carregaModelo(db::Connection& banco, int empresa, int cadastro) {
    db::Statement st(banco, R"sql(SELECT DESCRICAO, COLUNA_ETIQUETA, PORTA_COMUNICACAO, ORDEM_IMPRESSAO
FROM CAD_MODELO_ETIQUETA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    st.param("EMPRESA") = empresa;
    st.param("CADASTRO") = cadastro;
    st.execute();
    if (st.next()) {
        modelo_etiqueta = st.field(0).asString();
        colunas_etiqueta = st.field(1).asInteger();
        porta_etiqueta = st.field(2).asString();
        ordem_impressao_etiqueta = st.field(3).asString();
    }
}

}  // namespace

QString gera_codigo_barra_com_digito(const QString& produto, const QString& fornecedor,
                                     const QString& digito_codigo_barra) {
    if (produto.size() > 12) {
        return produto;
    }
    QString corpo;
    if (produto.size() == 11 || produto.size() == 12) {
        corpo = produto.rightJustified(12, u'0');
    } else if (!fornecedor.isEmpty()) {
        corpo = digito_codigo_barra + fornecedor.rightJustified(5, u'0') +
                produto.rightJustified(5, u'0');
    } else {
        corpo = digito_codigo_barra + produto.rightJustified(10, u'0');
    }
    corpo = corpo.trimmed();
    return corpo + QString::number(digitoVerificador(corpo));
}

QString gera_codigo_barra_ean13_interno(db::Connection& banco, int empresa) {
    QString prefixo;
    {
        db::Statement st(banco, "SELECT PREFIXO_CODIGO_BARRA_EAN13 FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA");
        st.param("EMPRESA") = empresa;
        st.execute();
        if (st.next()) {
            prefixo = st.field(0).asString().trimmed();
        }
    }
    // One padded prefix for the search and the code: an unpadded search would miss the codes
    // already handed out and give them again.
    const QString p = prefixo.rightJustified(9, u'0').left(9);
    int sequencia = 1;
    {
        db::Statement st(banco, R"sql(SELECT MAX(SUBSTRING(CODIGO_BARRA FROM 10 FOR 3)) ULTIMO
FROM CAD_IT_PRODUTO_CODIGO_BARRA
WHERE EMPRESA = :EMPRESA AND SUBSTRING(CODIGO_BARRA FROM 1 FOR 9) = :PREFIXO)sql");
        st.param("EMPRESA") = empresa;
        st.param("PREFIXO") = p;
        st.execute();
        if (st.next() && !st.field(0).isNull()) {
            sequencia = st.field(0).asString().toInt() + 1;
        }
    }
    if (sequencia >= 1000) {
        mostra_mensagem(QStringLiteral("O Sistema Atingiu o Limite Máximo de 999 Códigos de Barra do Prefixo ") +
                            prefixo + QStringLiteral("\nImpossível Gerar o Código de Barra. Verifique..."),
                        true);
    }
    const QString corpo = p + QString::number(sequencia).rightJustified(3, u'0');
    return corpo + QString::number(digitoVerificador(corpo));
}

bool valida_digito_codigo_barra(const QString& codigo) {
    static const int permitidos[] = {8, 12, 13, 14, 18};
    if (std::find(std::begin(permitidos), std::end(permitidos), codigo.size()) ==
        std::end(permitidos)) {
        return false;
    }
    const QChar ultimo = codigo.back();
    return ultimo.isDigit() && digitoVerificador(codigo.chopped(1)) == ultimo.digitValue();
}

bool codigo_barra_ean13_valido(const QString& codigo) {
    return codigo.size() == 13 &&
           std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) &&
           valida_digito_codigo_barra(codigo);
}

bool seleciona_modelo_etiqueta(db::Connection& banco, int empresa,
                               const std::function<void()>& consulta) {
    int quantos = 0;
    int unico = 0;
    {
        db::Statement st(banco, R"sql(SELECT CADASTRO FROM CAD_MODELO_ETIQUETA
WHERE EMPRESA = :EMPRESA AND INATIVO = '1')sql");
        st.param("EMPRESA") = empresa;
        st.execute();
        while (st.next()) {
            ++quantos;
            unico = st.field(0).asInteger();
        }
    }
    if (quantos == 0) {
        mostra_mensagem(QStringLiteral("Nenhuma Etiqueta Cadastrada. Verifique..."));
        return false;
    }
    if (quantos == 1) {
        carregaModelo(banco, empresa, unico);
        return true;
    }
    codigo_retorno = 0;
    texto_retorno.clear();
    if (consulta) {
        consulta();
    }
    if (codigo_retorno == 0) {
        return false;
    }
    carregaModelo(banco, empresa, codigo_retorno);
    return true;
}

}  // namespace zx
