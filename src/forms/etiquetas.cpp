/*
 * Expands product quantities into single labels and feeds them row by row to a routine fetched
 * from the report library. imprime_etiquetas_produto refuses bad input, loads the library and
 * hands percorre_etiquetas two callbacks: one prints a label in a column, the other closes the
 * row. The walk itself knows nothing of printing. The chosen model lives in shared variables
 * (modelo_etiqueta, colunas_etiqueta, porta_etiqueta), so it has to be selected before printing.
 */
#include "forms/etiquetas.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace zx {
namespace {

// Halves go to even under the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The total check
// works in doubles before this cast, so a quantity too large for an int is turned away first.
int quantidade_etiquetas(double quantidade) {
    return static_cast<int>(std::nearbyint(quantidade));
}

void espera(int ms) {
    if (ms <= 0) {
        return;
    }
    if (espera_etiquetas) {
        espera_etiquetas(ms);
        return;
    }
    const QDeadlineTimer fim(ms);
    while (!fim.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The short sleep keeps the loop from spinning, and taking the smaller value stops it from
        // running past the deadline: with 7 ms left it sleeps 7, not 20.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, fim.remainingTime())));
    }
}

}  // namespace

void recusa_colunas_etiqueta() {
    // A row that never fills would hold the print for ever.
    mostra_mensagem(QStringLiteral("Quantidade de Etiquetas por Linha do Modelo da Etiqueta ") +
                        modelo_etiqueta +
                        QStringLiteral(" não Informado ou Inválido. Verifique..."),
                    true);
    throw Abort();  // not reached: the message aborts
}

void percorre_etiquetas(const std::vector<int>& quantidades, int colunas, int maximo, int pausa_ms,
                        const std::function<void(std::size_t, int)>& etiqueta,
                        const std::function<void()>& fecha_linha) {
    const int porLinha = std::max(1, std::min(colunas, maximo));
    std::size_t i = 0;
    int resta = quantidades.empty() ? 0 : quantidades.front();
    while (i < quantidades.size()) {
        for (int coluna = 1; coluna <= porLinha && i < quantidades.size(); ++coluna) {
            etiqueta(i, coluna);
            // The countdown moves to the next entry once its labels are out, and ++i past the last
            // entry ends both loops. With quantities {2, 0, 3} and three columns, row 1 gets
            // entries 0, 0, 1 and row 2 gets 2, 2, 2; the 0 still gives a label because the label
            // goes out before the count is tested.
            if (--resta <= 0 && ++i < quantidades.size()) {
                resta = quantidades[i];
            }
        }
        espera(pausa_ms);
        fecha_linha();
    }
}

bool seleciona_modelo_etiqueta(QWidget* chamador) {
    return seleciona_modelo_etiqueta(dm->Firebird, empresa_atual, [chamador] {
        abreTela(QStringLiteral("frmcons_modelo_etiqueta"), chamador);
    });
}

EtiquetaProduto etiqueta_produto_da_lista(db::ClientDataSet& lista) {
    EtiquetaProduto e;
    e.produto = lista.fieldByName("PRODUTO").asInteger();
    e.codigo_barra = lista.fieldByName("CODIGO_BARRA").asString();
    e.descricao = lista.fieldByName("DESCRICAO_PRODUTO").asString();
    e.referencia = lista.fieldByName("REFERENCIA_GRADE_PRODUTO").asString();
    e.tamanho = lista.fieldByName("TAMANHO_GRADE_PRODUTO").asString();
    e.cor = lista.fieldByName("COR_GRADE_PRODUTO").asString();
    e.preco = lista.fieldByName("PRECO_VENDA").asFloat();
    return e;
}

QString obtem_codigo_barra_produto(int empresa, int produto) {
    db::Statement st(dm->Firebird,
                     R"sql(SELECT FIRST 1 CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA
WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY SEQ)sql");
    st.param("EMPRESA") = empresa;
    st.param("PRODUTO") = produto;
    st.execute();
    // The query returns one barcode, the lowest SEQ. If that one is blank the padded code is used,
    // even when a later one is filled in: product 123 gives 0000000000123.
    if (st.next() && !st.field(0).asString().trimmed().isEmpty()) {
        return st.field(0).asString().trimmed();
    }
    return QString::number(produto).rightJustified(13, QLatin1Char('0'));
}

void imprime_etiquetas_produto(const std::vector<EtiquetaProduto>& etiquetas, int maximo,
                               int pausa_ms) {
    if (colunas_etiqueta < 1) {
        recusa_colunas_etiqueta();
    }
    double total = 0;  // in doubles: a typed quantity may not fit an int
    for (const EtiquetaProduto& e : etiquetas) {
        // Counts at least one per entry, as the walk does, so the limit is compared with the
        // labels that will really go out.
        total += std::max(1.0, std::nearbyint(e.quantidade));
    }
    if (total > kMaximoEtiquetasImpressao) {
        mostra_mensagem(QStringLiteral("Quantidade de Etiquetas Superior a 9.999 em uma Impressão. Verifique..."), true);
    }
    inicia_barra_progresso(0, QStringLiteral("Imprimindo as Etiquetas. Aguarde..."));
    carrega_dll_relatorios();
    // Declared after both starts, so its destructor undoes them on a normal return and on an
    // exception from a query alike. The routine pointer must not be used once the library is
    // released.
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
        // A product without a row still prints, with an empty unit and a price of 0.
        QByteArray unidade;
        double precoUnidade = 0.0;
        if (st.next()) {
            unidade = st.field(0).asString().toUtf8();
            precoUnidade = st.field(1).asDouble();
        }
        st.close();
        if (rotina) {
            // The toUtf8 temporaries live until this call ends, so the routine has valid pointers
            // for the length of the call and no longer.
            rotina(empresa.constData(), cnpj.constData(), modelo.constData(), porta.constData(),
                   coluna, e.mostra_produto ? e.produto : 0, e.codigo_barra.toUtf8().constData(),
                   e.descricao.toUtf8().constData(), e.referencia.toUtf8().constData(),
                   e.tamanho.toUtf8().constData(), e.cor.toUtf8().constData(), e.preco, 0,
                   unidade.constData(), precoUnidade);
        }
    };
    std::vector<int> quantidades;
    quantidades.reserve(etiquetas.size());
    for (const EtiquetaProduto& e : etiquetas) {
        quantidades.push_back(quantidade_etiquetas(e.quantidade));
    }
    percorre_etiquetas(
        quantidades, colunas_etiqueta, maximo, pausa_ms,
        [&](std::size_t i, int coluna) { etiqueta(etiquetas[i], coluna); },
        [&] {
            if (rotina) {
                rotina("", cnpj.constData(), modelo.constData(), porta.constData(), 0, 0, "", "",
                       "", "", "", 0.0, 1, "", 0.0);
            }
        });
}

}  // namespace zx
