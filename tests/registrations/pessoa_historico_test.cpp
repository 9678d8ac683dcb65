// The person history: interest up to today, the lists and totals of both sides from the
// database's procedures, monthly summaries, title orderings, F11 and the movement windows a
// row opens.

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/historico_pessoa.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QApplication>
#include <QEnterEvent>
#include <QList>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace zx::pessoa_historico_teste {

using test::Driver;

// Opens the person history window against rows seeded in the database and compares its grids,
// boxes, colours and opened windows with figures worked out by hand. The fixture fixes the clock
// at this date, seeds persons 7 and 8 with their movements and puts 7 in the global the window
// reads, so a test that wants another person or other amounts must change them before it calls
// abre. After that a Driver reads controls by name and sends keys, and test::comJanelas returns
// the names of the windows opened while its callback ran. Days late and interest count up to this
// date, so moving it changes most expected receivable figures.
const QDate kHoje(2024, 6, 20);

// Rows of a grid as shown, columns joined by '|'.
QStringList linhasGradeHistorico(Driver& d, const QString& grade, std::vector<int> colunas = {}) {
    auto* m = d.controle<QTableView>(grade)->model();
    QStringList r;
    for (int l = 0; l < m->rowCount(); ++l) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k) {
            if (colunas.empty() || std::find(colunas.begin(), colunas.end(), k) != colunas.end()) {
                // data() without a role reads the display text, so expected values carry the
                // window's own formatting, such as "1.006,67", and an empty cell leaves two bars
                // side by side.
                c << m->index(l, k).data().toString();
            }
        }
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// Shared starting point of the tests: person 7 is both customer and supplier, person 8 is a
// customer exempt from monthly interest. The seeded amounts are added up in the expected totals of
// several tests, so a new row here for person 7 usually shifts figures further down.
class HistoricoPessoaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        // The clock is a replaceable global function. With it pinned, a title due on 10 June is
        // ten days late on whatever day the tests run.
        relogio = [] { return QDateTime(kHoje, QTime(10, 0)); };
        // Flags use '2' for yes and '1' for no. Some rows exist to be left out or told apart: the
        // pending purchase of 999 must not reach the purchase figures, the March sale is
        // "Faturada" and not authorised, and cheque 502 came from customer 8 but was passed on to
        // person 7, so it belongs to the passed-on page and not to the received one.
        for (const char* c : {
                 "UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = 2, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5",
                 "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, ENDERECO, NUMERO_ENDERECO, BAIRRO, TIPO_CLIENTE, "
                 "TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) VALUES (7, "
                 "'AMBOS LTDA', 1, 'RUA A', '10', 'CENTRO', '2', '2', '1', '1', '2', '1')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR, CLI_NAO_COBRAR_JUROS_MENSAL) "
                 "VALUES (8, 'SEM JUROS', '2', '1', '2')",
                 "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, GERA_FATURAMENTO_OPERACIONAL) VALUES (1, "
                 "'5.102.00', '2')",
                 // Receivables: 10 days late, 6 late, partly paid, paid late, not yet due.
                 "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                 "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO, REFERENCIA) VALUES (1, '001', 'DP', 7, 1, '1', 1, "
                 "101, '2024-05-01', '2024-06-10', 1000, 1000, 'VENDA 101')",
                 "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                 "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO) VALUES (1, '001', 'DP', 7, 2, '1', 1, 102, "
                 "'2024-05-01', '2024-06-14', 1000, 1000)",
                 "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                 "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO, ULTIMA_DATA_PAGAMENTO) VALUES (1, '001', 'DP', 7, "
                 "3, '1', 1, 103, '2024-05-01', '2024-05-31', 800, 500, '2024-06-03')",
                 "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                 "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO, ULTIMA_DATA_PAGAMENTO) VALUES (1, '001', 'DP', 7, "
                 "4, '1', 1, 104, '2024-05-01', '2024-06-10', 200, 0, '2024-06-14')",
                 "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                 "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO) VALUES (1, '001', 'DP', 7, 5, '1', 1, 105, "
                 "'2024-06-01', '2024-07-01', 300, 300)",
                 "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                 "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO) VALUES (1, '001', 'DP', 8, 6, '1', 1, 106, "
                 "'2024-05-01', '2024-06-10', 1000, 1000)",
                 // Payables: one late, one paid.
                 "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, "
                 "VENCIMENTO, VALOR, SALDO) VALUES (1, 'NF', 7, 50, '1', 1, '2024-05-01', '2024-06-15', 400, 400)",
                 "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, "
                 "VENCIMENTO, VALOR, SALDO) VALUES (1, 'NF', 7, 51, '1', 1, '2024-05-01', '2099-06-25', 150, 150)",
                 // Cheques: issued to the person, received from the person, passed on to the person.
                 "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO UM')",
                 "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, FORNECEDOR, DESTINATARIO, "
                 "VALOR, VENCIMENTO, STATUS) VALUES (1, 1, 1, 900, 7, 'AMBOS', 70, '2024-06-01', 'Pendente')",
                 "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, FORNECEDOR, DESTINATARIO, "
                 "VALOR, VENCIMENTO, STATUS) VALUES (1, 2, 1, 901, 7, 'AMBOS', 30, '2024-07-01', 'Baixado')",
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, CLIENTE, TITULAR, VALOR, "
                 "VENCIMENTO, STATUS) VALUES (1, 1, 1, 501, 7, 'AMBOS', 120, '2024-06-05', 'Pendente')",
                 "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, CLIENTE, FORNECEDOR, "
                 "TITULAR, VALOR, VENCIMENTO, STATUS) VALUES (1, 2, 1, 502, 8, 7, 'OUTRO', 45, '2024-06-06', "
                 "'Repassado')",
                 // Expenses, vehicle orders, freight bills as carrier, revenues.
                 "INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DOCUMENTO, DESCRICAO, VALOR) VALUES "
                 "(1, 1, 7, '2024-06-02', 'D1', 'ALUGUEL', 250)",
                 "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 3, 'CAMINHAO', 'ABC1234')",
                 "INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DESCRICAO, VALOR, VEICULO, "
                 "STATUS) VALUES (1, 1, 7, '2024-06-03', 'PNEUS', 90, 3, 'Pendente')",
                 "INSERT INTO MOV_CONHECIMENTO_FRETE (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO, "
                 "NUMERO_CONHECIMENTO_FRETE, VALOR_FRETE, STATUS) VALUES (1, 1, 7, '2024-06-04', 'CT-9', 33.5, "
                 "'Lançado')",
                 "INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DOCUMENTO, DESCRICAO, VALOR) VALUES (1, 1, "
                 "7, '2024-06-05', 'R1', 'ALUGUEL SALA', 60)",
                 // Purchase invoices: two launched in March, one in April, one of the next year, one
                 // in another status.
                 "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NUMERO_NOTA_FISCAL, EMISSAO, "
                 "NATUREZA_OPERACAO, TOTAL_NOTA, STATUS) VALUES (1, 1, 7, 11, '2023-03-05', '5.102.00', 100, 'Lançada')",
                 "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NUMERO_NOTA_FISCAL, EMISSAO, "
                 "NATUREZA_OPERACAO, TOTAL_NOTA, STATUS) VALUES (1, 2, 7, 12, '2023-03-25', '5.102.00', 50.5, "
                 "'Lançada')",
                 "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NUMERO_NOTA_FISCAL, EMISSAO, "
                 "NATUREZA_OPERACAO, TOTAL_NOTA, STATUS) VALUES (1, 3, 7, 13, '2023-04-02', '5.102.00', 300, 'Lançada')",
                 "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NUMERO_NOTA_FISCAL, EMISSAO, "
                 "NATUREZA_OPERACAO, TOTAL_NOTA, STATUS) VALUES (1, 4, 7, 14, '2024-01-10', '5.102.00', 20, 'Lançada')",
                 "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NUMERO_NOTA_FISCAL, EMISSAO, "
                 "NATUREZA_OPERACAO, TOTAL_NOTA, STATUS) VALUES (1, 5, 7, 15, '2023-03-07', '5.102.00', 999, "
                 "'Pendente')",
                 // Sales: an authorised invoice and an invoiced coupon on the same day, an invoice
                 // "Faturada" in the next month.
                 "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, EMISSAO, NATUREZA_OPERACAO_01, "
                 "TOTAL_NOTA, STATUS, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR) VALUES (1, 1, 31, 7, '2024-02-10', "
                 "'5.102.00', 200, 'NFE Autorizada', '1', '1')",
                 "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, EMISSAO, NATUREZA_OPERACAO_01, "
                 "TOTAL_NOTA, STATUS, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR) VALUES (1, 1, 32, 7, '2024-03-10', "
                 "'5.102.00', 75, 'Faturada', '1', '1')",
                 "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, CLIENTE, NUMERO_CUPOM_FISCAL, EMISSAO, "
                 "TOTAL_CUPOM_FISCAL, STATUS, TIPO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
                 "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '002', 2024, 9, 7, 4455, '2024-02-10', 40, 'Faturado', "
                 "'RV', 'X', 'X', 'X')",
             }) {
            executa(std::string(c));
        }
        // Set after the rows exist and before a test opens the window, which then shows this
        // person. A test for someone else overwrites it before calling abre.
        pessoa_historico = 7;
    }
    // The clock and the person are globals that outlive the fixture, so both are put back here.
    // Otherwise the fixed date and person 7 would carry over into later tests of the same process.
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        pessoa_historico = 0;
        CadastroTest::TearDown();
    }
};

TEST_F(HistoricoPessoaTest, BothSidesShowTheirListsTotalsInterestAndSummaries) {
    auto j = abre(QStringLiteral("frmcons_historico_pessoa"));
    Driver d(j.get());
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Histórico do Cliente / Fornecedor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("AMBOS LTDA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtendereco_bairro")), QStringLiteral("RUA A, 10, CENTRO"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QStringLiteral("LONDRINA - PR"));
    auto* lados = d.controle<QTabWidget>(QStringLiteral("pgchistorico"));
    // Page 0 is the supplier side and page 1 the customer side. Both show because person 7 has
    // both flags set.
    EXPECT_TRUE(lados->isTabVisible(0));
    EXPECT_TRUE(lados->isTabVisible(1));
    EXPECT_EQ(d.controle<QTabWidget>(QStringLiteral("pgccompras"))->currentIndex(), 6);

    // Receivables, by due date: days late, current interest and balance.
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbltaxa_juros"))->text(), QStringLiteral("2,00"));
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbldata_juros"))->text(), QStringLiteral("20/06/2024"));
    // Interest is balance x 2% / 30 x days late: 1000 for 10 days gives 6,67 and for 6 days 4,00,
    // so the configured 5 days are not deducted from the count. Title 103 was partly paid on 3
    // June, so its 17 days run from that payment and not from the due date, on the 500 still open:
    // 5,67. Title 105 is not due yet, so its days stay blank.
    EXPECT_EQ(linhasGradeHistorico(d, QStringLiteral("dbgcontas_receber"), {1, 4, 10, 11, 12}),
              (QStringList{QStringLiteral("103|31/05/2024|17|5,67|505,67"),
                           QStringLiteral("101|10/06/2024|10|6,67|1.006,67"),
                           QStringLiteral("102|14/06/2024|6|4,00|1.004,00"),
                           QStringLiteral("105|01/07/2024||0,00|300,00")}));
    // The balance includes interest: 505,67 + 1.006,67 + 1.004,00 + 300,00 = 2.816,34. The
    // interest alone is 5,67 + 6,67 + 4,00 = 16,34, and the late part leaves out the 300,00 not
    // yet due.
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_receber")), QStringLiteral("2.816,34"));
    EXPECT_EQ(d.texto(QStringLiteral("edtjuros_atual_receber")), QStringLiteral("16,34"));
    EXPECT_EQ(d.texto(QStringLiteral("edtatraso_receber")), QStringLiteral("2.516,34"));
    // Sums the original values and not the balances, the paid title included: 1000 + 1000 + 800 +
    // 200 + 300.
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_titulos_receber")), QStringLiteral("3.300,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtreferencia_receber")), QString());
    // "Todos" adds the paid title: four days late, nothing to pay.
    d.clica(QStringLiteral("rbtodos_receber"));
    // The days of a paid title stop at its payment: due on 10 June and paid on the 14th gives 4,
    // where counting up to today would give 10.
    EXPECT_TRUE(linhasGradeHistorico(d, QStringLiteral("dbgcontas_receber"), {1, 10, 11, 12})
                    .contains(QStringLiteral("104|4|0,00|0,00")));

    // A pending cheque issued to the person counts as a payable: 400 + 150 + 70 = 620,00. The late
    // part is 400 + 70, since invoice 51 falls due in 2099. Cheque 901 is already "Baixado" and
    // stays out.
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_pagar")), QStringLiteral("620,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtatraso_pagar")), QStringLiteral("470,00"));
    // The cheque takes its place among the invoices by due date, as document "CH": 1 June is 19
    // days back and 15 June is 5.
    EXPECT_EQ(linhasGradeHistorico(d, QStringLiteral("dbgcontas_pagar"), {0, 1, 10}),
              (QStringList{QStringLiteral("CH|1|19"), QStringLiteral("NF|50|5"), QStringLiteral("NF|51|")}));

    // The listings no dated step installs.
    const struct {
        // Suffix shared by the grid "dbg..." and its total box "edttotal_...", so one name finds
        // both controls.
        const char* grade;
        // Whole grid in one string: cells split by '|', rows by ';'.
        const char* linhas;
        const char* total;
    } paginas[] = {
        {"cheque_emitido", "2|1||901|01/07/2024|AMBOS|Baixado|30,00;1|1||900|01/06/2024|AMBOS|Pendente|70,00", "100,00"},
        {"cheque_repassado", "2|1|BANCO UM|502|06/06/2024|OUTRO|Repassado|45,00", "45,00"},
        {"cheque_recebido", "1|1|BANCO UM|501|05/06/2024|AMBOS|Pendente|120,00", "120,00"},
        {"despesa", "1|02/06/2024|D1|ALUGUEL||250,00", "250,00"},
        {"ordem_compra", "1|03/06/2024||PNEUS|ABC1234|CAMINHAO|Pendente|90,00", "90,00"},
        {"conhecimento_frete", "1|04/06/2024|CT-9||Lançado|33,50", "33,50"},
        {"receita", "1|05/06/2024|R1|ALUGUEL SALA||60,00", "60,00"},
    };
    // These pages list rows whatever their status: the issued cheques show the settled 30 beside
    // the pending 70, hence 100,00, although the payables above counted just the 70.
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.grade);
        // The expected texts hold accented words such as "Lançado", so they must be decoded as
        // UTF-8. A Latin-1 reading would never match the cell.
        EXPECT_EQ(linhasGradeHistorico(d, QStringLiteral("dbg") + QLatin1String(p.grade)).join(QLatin1Char(';')),
                  QString::fromUtf8(p.linhas));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_") + QLatin1String(p.grade)), QString::fromUtf8(p.total));
    }

    // Purchases: figures and the month by month summary of the launched invoices.
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_nota_fiscal_compra")), QStringLiteral("470,50"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_primeira_compra")), QStringLiteral("05/03/2023"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_maior_compra")), QStringLiteral("300,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_ultima_compra")), QStringLiteral("10/01/2024"));
    // Grouped by year and month in time order, so January 2024 comes after April 2023. March joins
    // two invoices: 100 + 50,50 = 150,50.
    EXPECT_EQ(linhasGradeHistorico(d, QStringLiteral("dbgmensal_compra")),
              (QStringList{QStringLiteral("2023|Março|150,50"), QStringLiteral("2023|Abril|300,00"),
                           QStringLiteral("2024|Janeiro|20,00")}));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_mensal_compra")), QStringLiteral("470,50"));

    // Sales: the coupon wins the tie on the first purchase; "Faturada" counts in the totals only.
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_primeira_venda")), QStringLiteral("10/02/2024"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_primeira_venda")), QStringLiteral("40,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_maior_venda")), QStringLiteral("200,00"));
    // The invoices give 200 + 75 = 275,00, and the coupon's 40 brings all sales to 315,00.
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_nota_fiscal_venda")), QStringLiteral("275,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_vendas")), QStringLiteral("315,00"));
    // February joins the authorised invoice and the coupon, 200 + 40. March has no line because
    // its one invoice is "Faturada".
    EXPECT_EQ(linhasGradeHistorico(d, QStringLiteral("dbgmensal_venda")),
              QStringList{QStringLiteral("2024|Fevereiro|240,00")});
}

// Follows the title colours along with the row order, since the blue title is what tells the user
// which column orders the grid.
TEST_F(HistoricoPessoaTest, TitlesOrderTheirGridsAndComputedTitlesDoNothing) {
    auto j = abre(QStringLiteral("frmcons_historico_pessoa"));
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
    // Reads the header's text colour from the model. A section without a colour would come back as
    // a default brush, which is black, so it would match neither the blue nor the white expected
    // below.
    const auto cor = [grade](int coluna) {
        return grade->model()->headerData(coluna, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(cor(4), QColor(Qt::blue));
    EXPECT_EQ(cor(5), QColor(Qt::white));
    // Reads the grid afresh on each call, so the same expression serves before and after a
    // reordering or a reload.
    const auto numeros = [&d] { return linhasGradeHistorico(d, QStringLiteral("dbgcontas_receber"), {1}).join(','); };
    EXPECT_EQ(numeros(), QStringLiteral("103,101,102,105"));
    // The signal is emitted directly, with no mouse involved. The two orders differ on purpose:
    // shown with interest, 102 (1.004,00) would come before 101 (1.006,67), but their stored
    // balances are both 1000 and 101 stays first.
    emit grade->horizontalHeader()->sectionClicked(12);  // "Saldo": the stored balance
    EXPECT_EQ(numeros(), QStringLiteral("105,103,101,102"));
    EXPECT_EQ(cor(12), QColor(Qt::blue));
    emit grade->horizontalHeader()->sectionClicked(10);  // "Dias Atraso"
    // Days late is computed and not stored, so its title cannot order the query. The previous
    // column must keep both the ordering and the blue.
    EXPECT_EQ(cor(12), QColor(Qt::blue));
    EXPECT_EQ(cor(10), QColor(Qt::white));
    // The ordering stays across a reload; cheques open by due date, latest first.
    d.clica(QStringLiteral("rbpendentes_receber"));
    EXPECT_EQ(numeros(), QStringLiteral("105,103,101,102"));
    // Red when late, purple when paid.
    EXPECT_EQ(grade->model()->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(grade->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
}

TEST_F(HistoricoPessoaTest, ARowHandsItsKeyToItsWindowAndTheListIsReadAgain) {
    // The member order must match the braced list assigned in the factory below: three texts, then
    // three numbers. Swapping two of the same type would still compile and mix up the values.
    struct Recebido {
        QString tipo, serie, referencia;
        int numero = 0, cliente = 0, parcela = 0;
    } recebido;
    registerScreen(QStringLiteral("frmmov_contas_receber_baixa_titulo"), [&recebido](QWidget* pai) {
        recebido = {tipo_documento, serie_documento, documento_referencia, numero_documento, cliente_selecionado,
                    parcela_titulo};
        return std::make_unique<QDialog>(pai);
    });
    auto j = abre(QStringLiteral("frmcons_historico_pessoa"));
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
    // Row 1 in due date order is title 101, stored as NUMERO 1. The window must hand over that key
    // and not the document number 101 shown in the grid.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 0, ULTIMA_DATA_PAGAMENTO = '2024-06-20' WHERE NUMERO = 1");
    const QStringList abertas = test::comJanelas([&] {
        grade->setFocus();
        d.tecla(Qt::Key_Return);
    });
    // The factory holds a reference to the local recebido, so it must be gone before this test
    // returns.
    unregisterScreen(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_EQ(recebido.numero, 1);
    EXPECT_EQ(recebido.cliente, 7);
    EXPECT_EQ(recebido.tipo, QStringLiteral("DP"));
    EXPECT_EQ(recebido.serie, QStringLiteral("1"));
    // The reference handed over is the title's CAIXA, '001', and not its REFERENCIA text "VENDA
    // 101".
    EXPECT_EQ(recebido.referencia, QStringLiteral("001"));
    EXPECT_EQ(recebido.parcela, 1);
    // Opening a child window changes the global caption and screen number, so both must be back to
    // this window's own once the child has closed.
    EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
    // Its own rights again, not the child's.
    EXPECT_EQ(tela_sistema_atual, linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
                                                        "'frmcons_historico_pessoa'"))
                                      .value(0)
                                      .toInt());
    // Settled in that window: the pending list no longer has it.
    EXPECT_EQ(linhasGradeHistorico(d, QStringLiteral("dbgcontas_receber"), {1}).join(','),
              QStringLiteral("103,102,105"));
    // A page whose window is not registered opens nothing.
    auto* despesas = d.controle<QTableView>(QStringLiteral("dbgdespesa"));
    // The grid has the seeded expense in row 0, so the double click lands on a real row, and the
    // empty list shows that no window came up.
    EXPECT_EQ(test::comJanelas([&] { emit despesas->doubleClicked(despesas->model()->index(0, 0)); }), QStringList());
}

// F12 and the red label open the customer service log for the person shown; Ctrl+H the audit
// log of the person; the window's own caption is back afterwards.
TEST_F(HistoricoPessoaTest, F12TheServiceLabelAndCtrlHOpenTheirWindowsForThePerson) {
    QList<int> clientes;
    // Each opening appends the customer it was given, so the list shows both how often the window
    // opened and for whom.
    registerScreen(QStringLiteral("frmmov_servico_atendimento_cliente"), [&clientes](QWidget* pai) {
        clientes << cliente_selecionado;
        return std::make_unique<QDialog>(pai);
    });
    test::TelaSubstituta auditoria(QStringLiteral("frmcons_historico_sistema"));
    auto j = abre(QStringLiteral("frmcons_historico_pessoa"));
    Driver d(j.get());
    // The key and the label are tried in the same run, so two windows are expected. The events are
    // processed inside the callback so that anything the click left queued still counts.
    const QStringList abertas = test::comJanelas([&] {
        d.tecla(Qt::Key_F12);
        QTest::mouseClick(d.achaControle(QStringLiteral("lblsac")), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(abertas.size(), 2);
    unregisterScreen(QStringLiteral("frmmov_servico_atendimento_cliente"));
    EXPECT_EQ(clientes, (QList<int>{7, 7}));
    // The window clears the customer it handed over, so the next screen that reads this global
    // does not start with person 7.
    EXPECT_EQ(cliente_selecionado, 0);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(auditoria.aberturas, 1);
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("7"))) << filtro_relatorio.toStdString();
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
}

// Person 8 must be set before abre, replacing the 7 from SetUp. As a plain customer, 8 also shows
// that the supplier page gets hidden.
TEST_F(HistoricoPessoaTest, ACustomerWithoutInterestAndF11WithoutAChoice) {
    pessoa_historico = 8;
    auto j = abre(QStringLiteral("frmcons_historico_pessoa"));
    Driver d(j.get());
    EXPECT_FALSE(d.controle<QTabWidget>(QStringLiteral("pgchistorico"))->isTabVisible(0));
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbltaxa_juros"))->text(), QStringLiteral("0,00"));
    // The exemption removes the interest but not the lateness: the title still shows 10 days, and
    // its balance stays at the plain 1.000,00.
    EXPECT_EQ(linhasGradeHistorico(d, QStringLiteral("dbgcontas_receber"), {1, 10, 11, 12}),
              QStringList{QStringLiteral("106|10|0,00|1.000,00")});
    // F11 asks for the person again; leaving the lookup without a choice closes the window.
    const QStringList abertas = test::comJanelas([&] { d.tecla(Qt::Key_F11); });
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_pessoa")});
    // The closing may still be waiting in the event queue when the lookup returns, so the queue is
    // emptied before the result is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(j->result(), QDialog::Rejected);
    EXPECT_FALSE(j->isVisible());
}

// "Total Vendas" adds the two totals as the database gave them, not the cents their boxes show.
TEST_F(HistoricoPessoaTest, TotalSalesAddsTheStoredTotalsOfCouponsAndInvoices) {
    executa("UPDATE MOV_CUPOM_FISCAL SET TOTAL_CUPOM_FISCAL = 40.004");
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET TOTAL_NOTA = 200.004 WHERE NUMERO = 31");
    auto j = abre(QStringLiteral("frmcons_historico_pessoa"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_cupom_fiscal")), QStringLiteral("40,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_nota_fiscal_venda")), QStringLiteral("275,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_vendas")), QStringLiteral("315,01"));
}

// The mouse over a filter choice draws it in blue and the other two of its page in black; over
// the window's free area all six are black again.
TEST_F(HistoricoPessoaTest, TheFilterChoiceUnderTheMouseIsBlue) {
    auto j = abre(QStringLiteral("frmcons_historico_pessoa"));
    Driver d(j.get());
    // Names come out in the order of this array and not in the order the mouse entered them, so
    // expected lists put the payable choices first.
    const auto azuis = [&d] {
        QStringList r;
        for (const char* nome : {"rbpendentes_pagar", "rbpagos_pagar", "rbtodos_pagar", "rbpendentes_receber",
                                 "rbpagos_receber", "rbtodos_receber"}) {
            if (d.controle<QRadioButton>(QLatin1String(nome))->styleSheet().contains(QStringLiteral("blue"))) {
                r << QLatin1String(nome);
            }
        }
        return r;
    };
    // Just the enter event is sent, with no leave event for the button before it. Going from one
    // choice to the next must therefore blacken the old one through the new one's enter alone.
    const auto entra = [&d](const char* nome) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(d.controle<QRadioButton>(QLatin1String(nome)), &e);
    };
    EXPECT_EQ(azuis(), QStringList());
    entra("rbpagos_pagar");
    EXPECT_EQ(azuis(), QStringList{QStringLiteral("rbpagos_pagar")});
    entra("rbtodos_pagar");
    entra("rbtodos_receber");
    // The two pages keep their colours apart: entering a receivable choice leaves the blue one
    // among the payables as it was.
    EXPECT_EQ(azuis(), (QStringList{QStringLiteral("rbtodos_pagar"), QStringLiteral("rbtodos_receber")}));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbpagos_pagar"))
                    ->styleSheet()
                    .contains(QStringLiteral("black")));
    // The event goes straight to the window, so the position must be in the window's coordinates,
    // hence the mapTo below.
    const auto move = [&j](QPointF onde) {
        QMouseEvent e(QEvent::MouseMove, onde, onde, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(j.get(), &e);
    };
    // Moving on over the button under the mouse keeps it blue.
    d.controle<QTabWidget>(QStringLiteral("pgchistorico"))->setCurrentIndex(1);
    auto* todos = d.controle<QRadioButton>(QStringLiteral("rbtodos_receber"));
    move(QPointF(todos->mapTo(j.get(), todos->rect().center())));
    EXPECT_EQ(azuis(), (QStringList{QStringLiteral("rbtodos_pagar"), QStringLiteral("rbtodos_receber")}));
    move(QPointF(2, 2));
    EXPECT_EQ(azuis(), QStringList());
}

// The expense and revenue listings: the person's rows of the company for the list event, their
// sum for the total event, nothing for any other event.
TEST_F(HistoricoPessoaTest, TheExpenseAndRevenueListingsGiveThePersonsRowsAndTheirSum) {
    executa("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DOCUMENTO, DESCRICAO, VALOR) VALUES "
            "(1, 2, 7, '2024-06-09', 'D2', 'LUZ', 40.5)");
    // Rows of person 8, worth 999, make a missing person filter visible: the expense total would
    // jump from 290.5 to 1289.5.
    executa("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DOCUMENTO, DESCRICAO, VALOR) VALUES "
            "(1, 3, 8, '2024-06-09', 'D3', 'OUTRO', 999)");
    executa("INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DOCUMENTO, DESCRICAO, VALOR) VALUES "
            "(1, 2, 8, '2024-06-09', 'R2', 'OUTRO', 999)");
    // Arguments are the event, the company and the person. A total over no rows still returns one
    // row holding null, while an event the procedure does not serve returns no row at all, which
    // is why those cases count rows.
    const struct {
        const char* sql;
        QStringList esperado;
    } casos[] = {
        {"SELECT NUMERO, DOCUMENTO, DESCRICAO, VALOR FROM PRO_HIST_DESPESA('Fornecedor', 1, 7) ORDER BY NUMERO",
         {QStringLiteral("1|D1|ALUGUEL|250"), QStringLiteral("2|D2|LUZ|40.5")}},
        {"SELECT VALOR FROM PRO_HIST_DESPESA('Total Despesa', 1, 7)", {QStringLiteral("290.5")}},
        {"SELECT VALOR FROM PRO_HIST_DESPESA('Total Despesa', 2, 7)", {QStringLiteral("<null>")}},  // another company
        {"SELECT COUNT(*) FROM PRO_HIST_DESPESA('Cliente', 1, 7)", {QStringLiteral("0")}},
        {"SELECT NUMERO, DOCUMENTO, DESCRICAO, VALOR FROM PRO_HIST_RECEITA('Cliente', 1, 7)",
         {QStringLiteral("1|R1|ALUGUEL SALA|60")}},
        {"SELECT VALOR FROM PRO_HIST_RECEITA('Total Receita', 1, 8)", {QStringLiteral("999")}},
        {"SELECT COUNT(*) FROM PRO_HIST_RECEITA('Fornecedor', 1, 7)", {QStringLiteral("0")}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(linhas(QLatin1String(c.sql)), c.esperado) << c.sql;
    }
}

// Whether the person was handed over or chosen in the lookup the window opens with, its audit
// rows (Ctrl+H) are those of the person registration: the lookup does not take them away.
TEST_F(HistoricoPessoaTest, TheAuditRowsAreThePersonRegistrationsAfterTheOpeningLookupToo) {
    // Gets the window, the global that hands the person over, the person's number, the lookup and,
    // last, the registration whose audit rows are expected.
    confereAuditoriaAoAbrir(QStringLiteral("frmcons_historico_pessoa"), pessoa_historico, 7,
                            QStringLiteral("frmcons_pessoa"), QStringLiteral("frmcad_pessoa"));
}

}  // namespace zx::pessoa_historico_teste
