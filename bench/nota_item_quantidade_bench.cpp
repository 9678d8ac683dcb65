// The sales invoice window: a quantity typed into line 990 of a stored invoice opened for
// change (target 5 ms): the product's unit, the stock gate, the quantity steps, the line's total
// and its tax chain. The window and database are the tests' (current-schema template, company
// 1, its administrator). Process and wall time of the cell's commit, 21 runs after a warm-up.
#include "ambiente_janela.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <cmath>
#include <cstdio>

using namespace zx;

// Seeds a sales invoice of 990 lines, opens it for change and times a quantity entered in its last
// line. The value goes in through the grid's model and is read back from the dataset behind it, so
// the check covers the path from cell to discount. Order matters: rows first, then the session
// data and document globals, then the window, and edit mode before anything is typed. One wrong
// result makes the program fail.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    const char* sql[] = {
        "INSERT INTO CAD_REGIME_TRIBUTARIO (CADASTRO, DESCRICAO, INATIVO) VALUES (3, 'REGIME "
        "NORMAL', '1')",
        "UPDATE CAD_EMPRESA SET UTILIZA_NFE = '2', SERIE_NOTA_FISCAL_VENDA = '1', ESTADO = 'SP', "
        "VERIFICA_ESTOQUE_PRODUTO_VENDA = '2', REGIME_TRIBUTARIO_NOTA_VENDA = '3' WHERE CADASTRO = "
        "1",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME) VALUES (1, '1', '1', '1', 'CLIENTE')",
        "INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
        "PERMITE_QUANTIDADE_FRACIONARIA) "
        "VALUES (1, 'UN', 'UNIDADE', '1')",
        "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('61091000', "
        "'CAMISETAS', '1')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, "
        "INCIDE_ICMS, INCIDE_IPI, "
        "INCIDE_SUBST_TRIBUTARIA) VALUES (1, '5102', '2', '000', '2', '1', '1')",
        // 1,000 products with stock, two quantity steps each.
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
        "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "UNIDADE, TRIBUTO_ICMS, ALIQUOTA_ICMS, CLASSIFICACAO_FISCAL, CONTROLA_ESTOQUE, ESTOQUE, "
        "ESTOQUE_EMPENHADO, "
        "PRECO_VENDA) VALUES (1, :I, '1', '1', 'PRODUTO ' || :I, 'UN', '000', 18, '61091000', '2', "
        "1000, 0, 10.5); "
        "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) "
        "VALUES (1, :I, 1, 10, 3); "
        "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) "
        "VALUES (1, :I, 2, 50, 8); "
        "I = I + 1; END END",
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, EMISSAO, CLIENTE, "
        "NOME_CLIENTE, STATUS, "
        "TOTAL_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, NATUREZA_OPERACAO_01, ESTADO_CLIENTE) "
        "VALUES (1, 1, 500, 'NF', CURRENT_DATE, 1, 'CLIENTE', 'NFE Pendente', 100, '1', '5102', "
        "'SP')",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 990) DO BEGIN "
        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
        "DESCRICAO_PRODUTO, "
        "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, TRIBUTO_ICMS, BASE_ICMS, "
        "ALIQUOTA_ICMS, "
        "VALOR_ICMS, CONVERSAO, CLASSIFICACAO_FISCAL) VALUES (1, 1, 500, :I, :I, 'PRODUTO ' || :I, "
        "'UN', '5102', 2, "
        "10.5, 21, '000', 21, 18, 3.78, 1, '61091000'); "
        "I = I + 1; END END",
    };
    for (const char* s : sql) {
        amb.executa(s);
    }
    // Comes after the UPDATE of CAD_EMPRESA, so what it loads already reflects those settings.
    carrega_dados_sessao();
    // These three name the seeded invoice, series 1 and number 500, and are set before the window
    // is created.
    modelo_documento_fiscal = QStringLiteral("NFe");
    serie_documento = QStringLiteral("1");
    numero_documento = 500;
    Tfrmmov_nota_fiscal_venda j;
    j.show();
    QApplication::processEvents();
    j.btnalterarClick();
    QApplication::processEvents();
    QTableView* grade = j.tabela(Tfrmmov_nota_fiscal_venda::GradeProdutos);
    QAbstractItemModel* m = grade->model();
    db::ClientDataSet& itens = j.nota().cdsit_nota_venda_produto;
    if (m->rowCount() < 990 || !j.emEdicao()) {
        std::fprintf(stderr,
                     "the invoice showed %d lines (expected 990) or did not open for change\n",
                     m->rowCount());
        return 1;
    }
    // The typed quantities cross the steps: 12 (3 %), 60 (8 %), 7 (none).
    const char* quantidades[] = {"12", "60", "7"};
    // Paired by index with quantidades, so both arrays and the modulus of 3 in digita have to
    // change together.
    const double descontos[] = {3, 8, 0};
    bool certo = true;
    int run = 0;
    // The counter carries on across calls, so the quantity cycles 12, 60, 7 and a call never
    // retypes the value already in the cell.
    const auto digita = [&] {
        const int i = run++ % 3;
        // Row 989 counts from zero and is the line with SEQ 990. Column 6 has to remain the
        // quantity column, so reordering the grid's columns means changing this index.
        m->setData(m->index(989, 6), QString::fromLatin1(quantidades[i]), Qt::EditRole);
        // Once false, certo stays false, so one bad entry among the runs is not lost. These reads
        // are part of the timed call. Exact comparison works because floating point holds such
        // small whole numbers exactly.
        certo = certo && itens.fieldByName("SEQ").asInteger() == 990 &&
                itens.fieldByName("QUANTIDADE").asFloat() == std::atof(quantidades[i]) &&
                itens.fieldByName("PERCENTUAL_DESCONTO").asFloat() == descontos[i];
    };
    // Types 12, so the next call begins with 60.
    digita();  // warm-up
    bench::MedeMs("Quantity on line 990", 5, 21, digita);
    j.hide();
    if (!certo) {
        std::fprintf(stderr, "a typed quantity did not reach line 990 with its step's discount\n");
        return 1;
    }
    amb.encerra();
    return 0;
}
