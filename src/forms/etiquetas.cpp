#include "forms/etiquetas.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace zx {
namespace {

constexpr int kMaximoEtiquetasLinha = 6;

int quantidade_etiquetas(double quantidade) {
    return static_cast<int>(std::nearbyint(quantidade));
}

}  // namespace

bool seleciona_modelo_etiqueta(QWidget* chamador) {
    return seleciona_modelo_etiqueta(dm->Firebird, empresa_atual, [chamador] {
        abreTela(QStringLiteral("frmcons_modelo_etiqueta"), chamador);
    });
}

QString obtem_codigo_barra_produto(int empresa, int produto) {
    db::Statement st(dm->Firebird,
                     R"sql(SELECT FIRST 1 CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA
WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY SEQ)sql");
    st.param("EMPRESA") = empresa;
    st.param("PRODUTO") = produto;
    st.execute();
    if (st.next() && !st.field(0).asString().trimmed().isEmpty()) {
        return st.field(0).asString().trimmed();
    }
    return QString::number(produto).rightJustified(13, QLatin1Char('0'));
}

void imprime_etiquetas_produto(const std::vector<EtiquetaProduto>& etiquetas) {
    if (colunas_etiqueta < 1) {
        // A row that never fills would hold the print for ever.
        mostra_mensagem(QStringLiteral("Quantidade de Etiquetas por Linha do Modelo da Etiqueta ") +
                            modelo_etiqueta +
                            QStringLiteral(" não Informado ou Inválido. Verifique..."),
                        true);
    }
    double total = 0;  // in doubles: a typed quantity may not fit an int
    for (const EtiquetaProduto& e : etiquetas) {
        total += std::max(1.0, std::nearbyint(e.quantidade));
    }
    if (total > kMaximoEtiquetasImpressao) {
        mostra_mensagem(QStringLiteral("Quantidade de Etiquetas Superior a 9.999 em uma Impressão. Verifique..."), true);
    }
    const int porLinha = std::min(colunas_etiqueta, kMaximoEtiquetasLinha);
    inicia_barra_progresso(0, QStringLiteral("Imprimindo as Etiquetas. Aguarde..."));
    carrega_dll_relatorios();
    struct Fim {
        ~Fim() {
            libera_dll_relatorios();
            finaliza_barra_progresso();
        }
    } fim;
    auto* rotina = reinterpret_cast<imprime_etiqueta_produto_t*>(
        rotina_dll_relatorios("imprime_etiqueta_produto"));
    const QByteArray empresa = dm->qryempresa.fieldByName("NOME").asString().toUtf8();
    const QByteArray cnpj = dm->qryempresa.fieldByName("CNPJ_CPF").asString().toUtf8();
    const QByteArray modelo = modelo_etiqueta.toUtf8();
    const QByteArray porta = porta_etiqueta.toUtf8();
    db::Statement st(dm->Firebird,
                     R"sql(SELECT UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO FROM CAD_PRODUTO
WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql");
    const auto etiqueta = [&](const EtiquetaProduto& e, int coluna) {
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = e.produto;
        st.execute();
        QByteArray unidade;
        double precoUnidade = 0.0;
        if (st.next()) {
            unidade = st.field(0).asString().toUtf8();
            precoUnidade = st.field(1).asDouble();
        }
        st.close();
        if (rotina) {
            rotina(empresa.constData(), cnpj.constData(), modelo.constData(), porta.constData(),
                   coluna, e.mostra_produto ? e.produto : 0, e.codigo_barra.toUtf8().constData(),
                   e.descricao.toUtf8().constData(), e.referencia.toUtf8().constData(),
                   e.tamanho.toUtf8().constData(), e.cor.toUtf8().constData(), e.preco, 0,
                   unidade.constData(), precoUnidade);
        }
    };
    std::size_t i = 0;
    int resta = etiquetas.empty() ? 0 : quantidade_etiquetas(etiquetas.front().quantidade);
    while (i < etiquetas.size()) {
        for (int coluna = 1; coluna <= porLinha && i < etiquetas.size(); ++coluna) {
            etiqueta(etiquetas[i], coluna);
            if (--resta <= 0 && ++i < etiquetas.size()) {
                resta = quantidade_etiquetas(etiquetas[i].quantidade);
            }
        }
        if (rotina) {
            rotina("", cnpj.constData(), modelo.constData(), porta.constData(), 0, 0, "", "", "",
                   "", "", 0.0, 1, "", 0.0);
        }
    }
}

}  // namespace zx
