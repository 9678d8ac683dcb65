// The window that turns pending sales-order items into purchase orders, opened over 200,000
// pending items of 2,000 products of 200 suppliers (target 1 s): its supplier list and the first
// supplier's products read and shown. Beside them lie 300,000 items of invoiced orders and
// 40,000 already bought, as a company's history leaves them. The window and database are the
// tests' (current-schema template, company 1, its administrator); measured with the index
// statistics as the load leaves them and again once measured. Wall and process time, median of
// 5 runs after a warm-up; the lists read again through "Limpar" likewise.
#include "ambiente_janela.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "purchasing/umov_pedido_compra_importacao_venda.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>

#include <cstdio>

using namespace zx;

namespace {

int linhas(QWidget& janela, const char* grade) {
    return janela.findChild<QTableView*>(QString::fromLatin1(grade))->model()->rowCount();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    zx::test::messages();  // messages answered by script, never a window waiting for a user
    const char* sql[] = {
        // 200 suppliers, 2,000 products, ten to a supplier.
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR, "
        "ENDERECO, BAIRRO, FONE_01) VALUES (1000 + :I, '1', '1', '1', 'FORNECEDOR ' || :I, '2', "
        "'RUA ' || :I, 'CENTRO', '1133334444'); I = I + 1; END END",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
        "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, "
        "PRECO_CUSTO, CUSTO_MEDIO, FORNECEDOR, PESO_BRUTO, PESO_LIQUIDO) VALUES (1, 100 + :I, "
        "'1', '1', 'PRODUTO ' || LPAD(:I, 4, '0'), 'UN', '2', 10, 2.5, 0, "
        "1000 + MOD(:I, 200) + 1, 0.1, 0.08); I = I + 1; END END",
        // 10,000 pending orders of 20 items; 15,000 invoiced ones; 2,000 pending ones whose
        // items were all bought.
        "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE S INTEGER; "
        "DECLARE STATUS VARCHAR(20); DECLARE COMPRA INTEGER; BEGIN WHILE (P <= 27000) DO BEGIN "
        "STATUS = IIF(P <= 10000 OR P > 25000, 'Pendente', 'Faturado'); "
        "COMPRA = IIF(P > 25000, 1, NULL); "
        "INSERT INTO MOV_PEDIDO_VENDA (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
        "STATUS, EMISSAO, VALOR_DESPESA, VALOR_DESCONTO, NUMERO_ORDEM_COMPRA) VALUES ('1', 'X', "
        "1, :P, :STATUS, '2026-12-01', 1, 1, 'OC' || :P); "
        "S = 1; WHILE (S <= 20) DO BEGIN "
        "INSERT INTO MOV_IT_PEDIDO_VENDA (DATA_INCLUSAO, EMPRESA, NUMERO, SEQ, PRODUTO, "
        "UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, PERCENTUAL_DESCONTO, CODIGO_BARRA, "
        "ITEM_CANCELADO, NUMERO_PEDIDO_COMPRA) VALUES ('2026-12-01', 1, :P, :S, "
        "100 + MOD(:P * 20 + :S, 2000) + 1, 'UN', 3, 12.5, 37.5, 0, '789', 'Não', :COMPRA); "
        "S = S + 1; END P = P + 1; END END",
    };
    for (const char* s : sql) {
        amb.executa(s);
    }
    carrega_dados_sessao();

    // 1,000 items of the first supplier's ten products, the invoiced and bought ones left out.
    bool certo = true;
    const auto mede = [&](const char* estatisticas) {
        std::vector<double> parede, cpu, limpar;
        for (int run = 0; run < 6; ++run) {
            const double p = bench::Parede();
            const double c = bench::CpuProcesso();
            Tfrmmov_pedido_compra_importacao_venda j;
            j.show();
            QApplication::processEvents();
            const double aberta = bench::Parede();
            const int fornecedores = linhas(j, "dbfornecedor");
            const int produtos = linhas(j, "dbproduto");
            if (fornecedores != 200 || produtos != 1000) {
                std::fprintf(stderr,
                             "listed %d suppliers (expected 200), %d products (expected 1000)\n",
                             fornecedores, produtos);
                certo = false;
            }
            if (run > 0) {
                parede.push_back((aberta - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
            const double l0 = bench::Parede();
            j.findChild<QAbstractButton*>(QStringLiteral("btnlimpar"))->click();
            QApplication::processEvents();
            if (run > 0) {
                limpar.push_back((bench::Parede() - l0) * 1000);
            }
            j.hide();
        }
        std::printf("%s: window opened over 200,000 pending items, wall (ms): %s\n", estatisticas,
                    bench::Texto(parede, "%.0f").c_str());
        std::printf("%s: window opened over 200,000 pending items, process (ms): %s\n",
                    estatisticas, bench::Texto(cpu, "%.0f").c_str());
        std::printf("%s: lists read again by \"Limpar\", wall (ms): %s\n", estatisticas,
                    bench::Texto(limpar, "%.0f").c_str());
    };
    // As loaded, the indexes keep the statistics of the empty tables they were made on; then as
    // a restore (or a new index) leaves them, measured over the rows.
    mede("index statistics of the empty tables");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT RDB$INDEX_NAME FROM "
        "RDB$INDICES WHERE RDB$RELATION_NAME IN ('MOV_PEDIDO_VENDA', 'MOV_IT_PEDIDO_VENDA', "
        "'CAD_PRODUTO', 'CAD_PESSOA') INTO :N DO "
        "EXECUTE STATEMENT 'SET STATISTICS INDEX ' || TRIM(N); END");
    mede("index statistics measured");
    amb.encerra();
    return certo ? 0 : 1;
}
