// A workshop order from its opening to its bill, at a till with its fiscal printer: opened in the
// opening window, closed in the closing window with two parts, a service and two employees' hours
// with the labour item, saved, settled on the coupon the save prints (cash and a card through the
// TEF responder), then invoiced by "Nota" with the coupon as the invoice's referenced document.
// Everything through the windows and the driver; the printer simulator's journal, the responder's
// ledger, the server and till databases read back, and the stock and the coupon's payments
// balanced against their postings.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "platform/db/statement.h"
#include "pos/finalizacao_cupom_teste.h"
#include "registrations/catalogs/catalogos.h"
#include "registrations/consultas/consultas.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zx::test {
namespace ponta_a_ponta_ordem_servico {

const QString kPaTelaAbertura = QStringLiteral("frmmov_ordem_servico_oficina_mecanica");
const QString kPaTelaBaixa = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");

// The closing window's item grid: code, quantity, employee and hours columns.
constexpr int kPaColProduto = 0;
constexpr int kPaColQuantidade = 3;
constexpr int kPaColFuncionario = 8;
constexpr int kPaColHoras = 10;

// A working period of an employee on an item, as typed in the employees window.
struct PeriodoPa {
    int funcionario;
    const char* inicio;
    const char* fim;
};

// An item typed in the closing window's grid.
struct ItemPa {
    int produto;
    const char* quantidade;
    int funcionario;
    std::vector<PeriodoPa> periodos;
};

// Codes of the workshop's registrations on the server.
constexpr int kPaCliente = 5001;
constexpr int kPaAtendente = 5002;
constexpr int kPaMecanico = 5003;
constexpr int kPaEletricista = 5004;
constexpr int kPaVeiculo = 31;
constexpr int kPaPastilha = 701;  // parts, stock 10 each
constexpr int kPaDisco = 702;
constexpr int kPaAlinhamento = 703;  // a service; 704 is the labour product
constexpr double kPaEstoqueInicial = 10;

class PontaAPontaOrdemServicoTest : public finalizacao_cupom_teste::FinalizacaoCupomTefTest {
protected:
    void SetUp() override {
        FinalizacaoCupomTefTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The till's start-up reads the printer's identification its coupons carry.
        ecf::inicia_impressora_fiscal_frente_caixa();
        defineEmpresa(QStringLiteral("ALIQUOTA_ISS"), QStringLiteral("5"));
        // Cards through the Cielo manager's exchange files.
        defineTipoTef(QStringLiteral("TEF Discado"));
        // A printer that has opened a coupon before: a coupon's counter is kept only past the
        // first one.
        ecf::abre_cupom_fiscal();
        ASSERT_TRUE(ecf::cancela_cupom_fiscal());
        ASSERT_EQ(simulador().estado().value(QStringLiteral("ccf")).toInt(), 1);
        limpaDiario();
        registra_telas_ordem_servico();
        consultas::registra_telas();
        registra_tela_situacao_cheque_contas_receber();
        registra_tela_nota_fiscal_venda();
        registra_regras_nfe();
        direitos(kPaTelaAbertura, true, true, true);
        direitos(QStringLiteral("frmmov_nota_fiscal_venda"), true, true, true);
        numero_documento = 0;
        mostra_botao_novo_consulta = false;
        oficina();
        mensagens();
    }

    void TearDown() override {
        unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        for (const catalogos::Membro& m : consultas::membros()) {
            unregisterScreen(m.consulta.tela);
        }
        numero_documento = 0;
        observacao_documento.clear();
        texto_retorno.clear();
        modelo_documento_fiscal.clear();
        FinalizacaoCupomTefTest::TearDown();
    }

    // The workshop on the server: its customer (owner of the vehicle), attendant, two employees,
    // the vehicle, two parts in stock, a service and the labour product, and the company's
    // settings for committed stock and the employees' hours.
    void oficina() {
        for (const char* s : {
                 "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (9101, "
                 "'JOINVILLE', 'SC', 1058)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, ENDERECO, NUMERO_ENDERECO, "
                 "BAIRRO, CIDADE, ESTADO, PAIS, FONE_01, CNPJ_CPF) VALUES (5001, 'TRANSPORTES "
                 "RIBEIRO', '2', 'RUA DAS OFICINAS', '10', 'CENTRO', 9101, 'SC', 1058, "
                 "'(47)3333-4444', '529.982.247-25')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, "
                 "VEN_EMPRESA, "
                 "VEN_INATIVO, TIPO_FUNCIONARIO, FUN_INATIVO) VALUES (5002, 'CARLOS ATENDENTE', "
                 "'1', '2', 1, '1', '1', '1')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FUNCIONARIO, "
                 "FUN_EMPRESA, FUN_INATIVO, FUN_COMISSAO, TIPO_VENDEDOR, VEN_INATIVO) VALUES "
                 "(5003, 'PEDRO MECANICO', '1', '2', 1, '1', 5, '1', '1')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FUNCIONARIO, "
                 "FUN_EMPRESA, FUN_INATIVO, FUN_COMISSAO, TIPO_VENDEDOR, VEN_INATIVO) VALUES "
                 "(5004, 'JOAO ELETRICISTA', '1', '2', 1, '1', 3, '1', '1')",
                 "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, "
                 "31, 'SCANIA', '1')",
                 "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, "
                 "INATIVO) VALUES (1, 31, 'R 450', 31, '1')",
                 "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, "
                 "ANO_FABRICACAO, ANO_MODELO, COR, KM, INATIVO) VALUES (1, 31, 'CAVALO MECANICO "
                 "BRANCO', 'RIB-4A21', 31, 2020, 2021, 'BRANCO', 310000, '1')",
                 "INSERT INTO CAD_VEICULO_PROPRIETARIO (EMPRESA, CADASTRO, SEQ, PROPRIETARIO) "
                 "VALUES (1, 31, 1, 5001)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                 "PRECO_VENDA, PRECO_CUSTO, CONTROLA_ESTOQUE, ESTOQUE, ESTOQUE_EMPENHADO, "
                 "TRIBUTO_ICMS, ALIQUOTA_ICMS) VALUES (1, 701, 'PASTILHA DE FREIO', 'UN', "
                 "'Revenda', 120, 70, '2', 10, 0, '000', 18)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                 "PRECO_VENDA, PRECO_CUSTO, CONTROLA_ESTOQUE, ESTOQUE, ESTOQUE_EMPENHADO, "
                 "TRIBUTO_ICMS, ALIQUOTA_ICMS) VALUES (1, 702, 'DISCO DE FREIO', 'UN', 'Revenda', "
                 "250, 150, '2', 10, 0, '000', 18)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                 "PRECO_VENDA, CONTROLA_ESTOQUE, TRIBUTO_ICMS) VALUES (1, 703, 'ALINHAMENTO', "
                 "'UN', 'Prestação de Serviço', 80, '1', '000')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                 "PRECO_VENDA, CONTROLA_ESTOQUE, TRIBUTO_ICMS) VALUES (1, 704, 'MAO DE OBRA', "
                 "'HR', 'Prestação de Serviço', 60, '1', '000')",
                 "UPDATE CAD_EMPRESA SET EMPENHAR_ORDEM_SERVICO = '2', "
                 "USA_TELA_FUNCION_ORDEM_SERVICO = '2', PRODUTO_HORAS_TRABALHADAS = 704, "
                 "CONSULTA_HISTORICO_CLIENTE = '1', PERMITE_OS_MESMO_VEICULO = '1', "
                 "MUDA_VEICULO_CLIENTE_OS = '1', VENDEDOR_PADRAO_NFE = NULL, TIPO_CODIGO_BARRAS = "
                 "NULL, USA_REFERENCIA_COMPRA_VENDA = '1', VERIFICA_ESTOQUE_PRODUTO_VENDA = '1', "
                 "UTILIZA_LIMITE_DESCONTO_VENDA = '1', USA_NF_ORDEM_SERVICO = '1', "
                 "FATURAMENTO_OS_IMPRIME_CUPOM = '2', IMPRIME_ACRESCIMO_OS_CF = '2', ALIQUOTA_ISS "
                 "= 5 WHERE CADASTRO = 1",
             }) {
            executa(s);
        }
        // What the till reads of them: the customer, the seller it is asked for and the goods.
        for (const char* s : {
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (5001, "
                 "'TRANSPORTES RIBEIRO', '2')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                 "TRIBUTO_ICMS, ALIQUOTA_ICMS, PRECO_VENDA) VALUES (1, 701, 'PASTILHA DE FREIO', "
                 "'UN', 'Revenda', '000', 18, 120)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                 "TRIBUTO_ICMS, ALIQUOTA_ICMS, PRECO_VENDA) VALUES (1, 702, 'DISCO DE FREIO', "
                 "'UN', 'Revenda', '000', 18, 250)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                 "TRIBUTO_ICMS, PRECO_VENDA) VALUES (1, 703, 'ALINHAMENTO', 'UN', 'Prestação de "
                 "Serviço', '000', 80)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                 "TRIBUTO_ICMS, PRECO_VENDA) VALUES (1, 704, 'MAO DE OBRA', 'HR', 'Prestação de "
                 "Serviço', '000', 60)",
             }) {
            executaCaixa(s);
        }
        // The seller, active, on both: the lookup lists the active ones.
        const char* const vendedor =
            "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, "
            "VEN_COMISSAO, VEN_INATIVO) VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2, '1') MATCHING "
            "(CADASTRO)";
        executa(vendedor);
        executaCaixa(vendedor);
        dm->qryempresa.close();
        dm->qryempresa.open();
    }

    // The company invoices its orders: the natures, series and accounts "Nota" hands to the
    // invoice window; the nature of an order already on a coupon moves no stock.
    void faturamentoPorNota() {
        for (const auto& [cfop, estoque] : {std::pair{"5933", "2"}, std::pair{"6933", "2"},
                                            std::pair{"5929", "1"}, std::pair{"6929", "1"}}) {
            executa(std::string("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                                "DESCRICAO_NOTA_FISCAL, USA_NOTA_FISCAL_REFERENCIADA, "
                                "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, "
                                "MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, "
                                "INCIDE_SUBST_TRIBUTARIA, GERA_PARTILHA_ICMS) VALUES (1, '") +
                    cfop + "', 'OFICINA " + cfop + "', 'PRESTACAO', '1', '1', '1', '" + estoque +
                    "', '000', '2', '1', '1', '1')");
        }
        for (const char* s : {
                 "UPDATE OR INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) "
                 "VALUES (1, 3, 'CARTEIRA') MATCHING (EMPRESA, CADASTRO)",
                 "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
                 "(1, 5, 'OFICINA') MATCHING (EMPRESA, CADASTRO)",
                 "UPDATE OR INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
                 "TIPO_LANCAMENTO_FINANCEIRO) VALUES (1, '3.1.01', 'SERVICOS', 'Analítico', "
                 "'Receita') MATCHING (EMPRESA, CADASTRO)",
                 "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, "
                 "INDICADOR_TIPO_FRETE) VALUES (9, 'SEM FRETE', 1) MATCHING (CADASTRO)",
                 "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, "
                 "INATIVO) VALUES ('2D', 'CUPOM FISCAL', '1') MATCHING (CADASTRO)",
                 "UPDATE CAD_PRODUTO SET PIS_COFINS = '1' WHERE EMPRESA = 1",
                 "UPDATE CAD_EMPRESA SET USA_NF_ORDEM_SERVICO = '2', UTILIZA_NFE = '1', ESTADO = "
                 "'SC', SERIE_NOTA_FISCAL_VENDA = '1', SERIE_NOTA_FISCAL_SERVICO = '2', "
                 "CFOP_FATURAMENTO_ORDEM_SERVICO = '5933', CFOP_FAT_ORDEM_SERVICO_SERV = '5933', "
                 "CFOP_ECF_ORDEM_SERVICO = '5929', INSTRUCAO_COBRANCA_OS = 3, "
                 "CENTRO_CUSTO_ORDEM_SERVICO = 5, PLANO_CONTAS_ORDEM_SERVICO = '3.1.01', "
                 "USA_LIMITE_ITENS_NOTA_VENDA = '1', MODALIDADE_FRETE_NFE = 9, "
                 "FORMA_PAGAMENTO_NFE = 0 WHERE CADASTRO = 1",
             }) {
            executa(s);
        }
        dm->qryempresa.close();
        dm->qryempresa.open();
    }
    // The invoice window, filled as its first event, saved with F10.
    static std::function<void(Driver&)> gravaNota() {
        return [](Driver& d) {
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
            }
            d.tecla(Qt::Key_F10);
        };
    }

    // The real person lookup, the seller 23 chosen in it.
    static std::function<void(Driver&)> vendedor() {
        return [](Driver& p) {
            auto* g = p.controle<QTableView>(QStringLiteral("dbconsulta"));
            ASSERT_TRUE(g);
            bool listado = false;
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                if (g->model()->index(r, 0).data().toString().trimmed() == QLatin1String("23")) {
                    g->setCurrentIndex(g->model()->index(r, 0));
                    listado = true;
                }
            }
            EXPECT_TRUE(listado);
            p.clica(QStringLiteral("btnselecionar"));
        };
    }
    // The payment screen: part in cash, the rest on a credit card, then F12.
    std::function<void(Driver&)> dinheiroECartao(const QString& em_dinheiro,
                                                 const QString& no_cartao) {
        return [this, em_dinheiro, no_cartao](Driver& d) {
            comJanelas([&] { d.tecla(Qt::Key_1); }, {dinheiro(em_dinheiro)});
            comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(no_cartao)});
            d.tecla(Qt::Key_F12);
            if (d.janela()->isVisible()) {
                ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                d.tecla(Qt::Key_Escape);
            }
        };
    }

    std::unique_ptr<QDialog> abre(const QString& tela) {
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr) << tela.toStdString();
        if (j) {
            j->show();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // The window in front with the keyboard, as after a modal child closes.
    static void ativa(QWidget* janela) {
        QApplication::setActiveWindow(janela);
        QCoreApplication::processEvents();
    }

    // Text typed into a cell of the grid's current line through the keys, ended by Enter.
    static void celula(QTableView* g, int coluna, const QString& texto) {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(std::max(g->currentIndex().row(), 0), coluna));
        QCoreApplication::processEvents();
        for (const QChar c : texto) {
            QWidget* alvo = QApplication::focusWidget();
            const auto k = c.isDigit() ? static_cast<Qt::Key>(c.unicode())
                           : c == u':' ? Qt::Key_Colon
                           : c == u',' ? Qt::Key_Comma
                                       : Qt::Key_Space;
            QTest::sendKeyEvent(QTest::Click, alvo ? alvo : g, k, QString(c), Qt::NoModifier);
        }
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : g, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The employees window of the current item: each period typed on the open line (employee,
    // Enter over the name and the date, the two times), then "Gravar".
    static std::function<void(Driver&)> periodos(std::vector<PeriodoPa> lista) {
        return [lista](Driver& f) {
            ativa(f.janela());
            auto* g = f.controle<QTableView>(QStringLiteral("dbfuncionario"));
            for (const PeriodoPa& p : lista) {
                celula(g, 0, QString::number(p.funcionario));
                celula(g, 3, QString::fromLatin1(p.inicio));
                celula(g, 4, QString::fromLatin1(p.fim));
            }
            f.foca(QStringLiteral("btngravar"));
            f.clica(QStringLiteral("btngravar"));
        };
    }

    // One item typed on the grid's open line: product, quantity, employee, and its hours through
    // the employees window (F4 on "Horas"); the line is then left for a new one.
    static void item(Driver& d, const ItemPa& i) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbordem_servico"));
        celula(g, kPaColProduto, QString::number(i.produto));
        celula(g, kPaColQuantidade, QString::fromLatin1(i.quantidade));
        celula(g, kPaColFuncionario, QString::number(i.funcionario));
        if (!i.periodos.empty()) {
            g->setFocus();
            g->setCurrentIndex(g->model()->index(g->currentIndex().row(), kPaColHoras));
            QCoreApplication::processEvents();
            EXPECT_EQ(comJanelas(
                          [&] {
                              QWidget* alvo = QApplication::focusWidget();
                              QTest::keyClick(alvo ? alvo : g, Qt::Key_F4);
                          },
                          {periodos(i.periodos)}),
                      QStringList{QStringLiteral("frmmov_ordem_servico_funcionario")});
            ativa(d.janela());
        }
        g->setFocus();
        g->setCurrentIndex(
            g->model()->index(g->currentIndex().row(), g->model()->columnCount() - 1));
        QCoreApplication::processEvents();
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : g, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The order typed into the opening window and saved; its number.
    int abreOrdem() {
        auto j = abre(kPaTelaAbertura);
        if (!j) {
            return 0;
        }
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("REVISAO DOS FREIOS"));
        d.foca(QStringLiteral("edtprevisao_entrega"));
        d.digita(QStringLiteral("edtveiculo"), QString::number(kPaVeiculo));
        d.digita(QStringLiteral("edtkm_atual_veiculo"), QStringLiteral("312500"));
        d.digita(QStringLiteral("edtcliente"), QString::number(kPaCliente));
        d.digita(QStringLiteral("edtatendente"), QString::number(kPaAtendente));
        d.foca(QStringLiteral("medetalhamento_problema"));
        d.digita(QStringLiteral("medetalhamento_problema"), QStringLiteral("ruido ao frear"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        // Saved, the window starts the next order.
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
        const QStringList n = linhas(QStringLiteral(
            "SELECT NUMERO FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND VEICULO = 31"));
        EXPECT_EQ(n.size(), 1);
        return n.isEmpty() ? 0 : n.front().toInt();
    }

    // Each part's stock is its starting stock less what the server's paid coupons took, and its
    // committed stock what the open orders' live items hold.
    void confereEstoque() {
        EXPECT_EQ(
            linhas(
                QStringLiteral(
                    "SELECT P.CADASTRO FROM CAD_PRODUTO P WHERE P.EMPRESA = 1 AND "
                    "P.CONTROLA_ESTOQUE = '2' AND (CAST(P.ESTOQUE AS NUMERIC(15,3)) <> CAST(%1 - "
                    "COALESCE((SELECT SUM(I.QUANTIDADE) FROM MOV_IT_CUPOM_FISCAL I JOIN "
                    "MOV_CUPOM_FISCAL C ON C.EMPRESA = I.EMPRESA AND C.CAIXA = I.CAIXA AND C.ANO = "
                    "I.ANO AND C.NUMERO = I.NUMERO WHERE I.EMPRESA = P.EMPRESA AND I.PRODUTO = "
                    "P.CADASTRO AND I.STATUS = 'Faturado' AND C.STATUS = 'Faturado'), 0) AS "
                    "NUMERIC(15,3)) OR CAST(COALESCE(P.ESTOQUE_EMPENHADO, 0) AS NUMERIC(15,3)) <> "
                    "CAST(COALESCE((SELECT SUM(I.QUANTIDADE) FROM MOV_IT_ORDEM_SERVICO I JOIN "
                    "MOV_ORDEM_SERVICO O ON O.EMPRESA = I.EMPRESA AND O.NUMERO = I.NUMERO WHERE "
                    "I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO AND I.ITEM_CANCELADO = 'Não' "
                    "AND O.STATUS IN ('Aberta', 'Aguardando Peça', 'Concluida', 'Fechada')), 0) AS "
                    "NUMERIC(15,3)))")
                    .arg(kPaEstoqueInicial)),
            QStringList());
    }
};

TEST_F(PontaAPontaOrdemServicoTest, AWorkshopOrderFromItsOpeningToItsBill) {
    // Opening: the order "Aberta" with what was typed, its audit row and its DAV mirror.
    const int ordem = abreOrdem();
    ASSERT_GT(ordem, 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, CLIENTE, ATENDENTE, KM_ATUAL_VEICULO, "
                                    "DETALHAMENTO_PROBLEMA, EMISSAO, PREVISAO_ENTREGA FROM "
                                    "MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %1")
                         .arg(ordem)),
              QStringList{QStringLiteral("Aberta|5001|5002|312500|RUIDO AO FREAR|%1|%2")
                              .arg(QDate::currentDate().toString(Qt::ISODate),
                                   QDate::currentDate().addDays(1).toString(Qt::ISODate))});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE "
                                             "NOME_TABELA = 'MOV_ORDEM_SERVICO' AND STATUS = "
                                             "'Inclusão'")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_DAV_ESPELHO")),
              QStringList{QStringLiteral("1")});
    confereEstoque();

    // Closing: two parts and a service, each with its employee, the hours of two employees on
    // the parts. Saved first from "Gravar" still open (the closing question answered "Não"), with
    // the labour item of their 4:30: the window closes, nothing is billed, the parts' quantities
    // are committed.
    numero_documento = ordem;
    auto baixa = abre(kPaTelaBaixa);
    ASSERT_TRUE(baixa);
    ativa(baixa.get());
    Driver e(baixa.get());
    EXPECT_EQ(caixas(), QStringList());
    item(e, {kPaPastilha, "2", kPaMecanico, {{kPaMecanico, "08:00", "10:30"}}});
    item(e, {kPaDisco,
             "1",
             kPaEletricista,
             {{kPaEletricista, "13:00", "14:15"}, {kPaMecanico, "14:15", "15:00"}}});
    item(e, {kPaAlinhamento, "1", kPaMecanico, {}});
    EXPECT_EQ(caixas(), QStringList());
    EXPECT_EQ(e.texto(QStringLiteral("edttotal_produto")), QStringLiteral("490,00"));
    EXPECT_EQ(e.texto(QStringLiteral("edttotal_servico")), QStringLiteral("80,00"));
    limpaDiario();
    messages().answers = {false, true};
    e.tecla(Qt::Key_F10);
    EXPECT_EQ(
        caixas(),
        (QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?"),
                     QStringLiteral("Confirmação: Deseja Inserir Automaticamente o Produto "
                                    "Referente a Mão de Obra?")}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(baixa->isVisible());
    EXPECT_EQ(funcoes(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, COALESCE(DATA_FECHAMENTO, '-') FROM "
                                    "MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %1")
                         .arg(ordem)),
              QStringList{QStringLiteral("Aberta|-")});
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, CAST(ESTOQUE AS NUMERIC(15,3)), "
                              "CAST(ESTOQUE_EMPENHADO AS NUMERIC(15,3)) FROM CAD_PRODUTO "
                              "WHERE EMPRESA = 1 AND CADASTRO IN (701, 702) ORDER BY 1")),
        (QStringList{QStringLiteral("701|10.000|2.000"), QStringLiteral("702|10.000|1.000")}));
    confereEstoque();
    baixa.reset();

    // Reopened, closed with today's date: the labour item is kept as it is.
    baixa = abre(kPaTelaBaixa);
    ASSERT_TRUE(baixa);
    ativa(baixa.get());
    Driver d(baixa.get());
    EXPECT_EQ(caixas(), QStringList());
    d.foca(QStringLiteral("edtdata_fechamento"));
    // The card's approval by the TEF manager, for what the cash leaves.
    responder_->acrescenta("CRT",
                           QJsonObject{{"tipo", "aprovada"},
                                       {"linhas", QJsonArray{"VIA CLIENTE", "CARTAO APROVADO"}},
                                       {"valor", "50000"}});
    limpaDiario();
    caixas();
    // F10 saves from "Gravar": closed, then the coupon this till prints, its seller taken in the
    // lookup and 840.00 paid with 340.00 in cash and 500.00 by card.
    messages().answers = {true, true};
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_F10); },
                         {vendedor(),
                          dinheiroECartao(QStringLiteral("340,00"), QStringLiteral("500,00"))}),
              (QStringList{QStringLiteral("frmcons_pessoa"),
                           QStringLiteral("frmmov_cupom_fiscal_forma_pagamento")}));
    const QStringList vistas = caixas();
    EXPECT_EQ(
        vistas,
        (QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?"),
                     QStringLiteral("Confirmação: Desejas Emitir o Cupom Fiscal ?")}))
        << vistas.join(QLatin1Char('\n')).toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(baixa->isVisible());

    // The coupon on the printer: the four items sold, then its payments in cash and by card.
    QStringList pagamentos;
    int vendas = 0;
    for (const QString& f : funcoes()) {
        if (f.startsWith(QLatin1String("Bematech_FI_VendeItem"))) {
            ++vendas;
        } else if (f == QLatin1String("Bematech_FI_EfetuaFormaPagamentoMFD")) {
            const QJsonArray a = argumentos(f, static_cast<int>(pagamentos.size()));
            pagamentos << a.at(0).toString() + QLatin1Char('=') + a.at(1).toString();
        }
    }
    EXPECT_EQ(vendas, 4);
    EXPECT_EQ(pagamentos,
              (QStringList{QStringLiteral("Dinheiro=34000"), QStringLiteral("CARTAO=50000")}));
    EXPECT_TRUE(funcoes().contains(QStringLiteral("Bematech_FI_TerminaFechamentoCupom")));
    // The card confirmed once in the manager's ledger.
    const QList<QJsonObject> transacoes = responder_->transacoes();
    ASSERT_EQ(transacoes.size(), 1);
    EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
              QStringLiteral("confirmada"));
    EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
    // Its records moved to the server: none left on the till.
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE "
                                         "TIPO_DOCUMENTO = 'RV'")),
              QStringList{QStringLiteral("0")});
    const QStringList cupom = linhas(QStringLiteral(
        "SELECT CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, STATUS, DOCUMENTO, NUMERO_DOCUMENTO, "
        "CLIENTE, CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL WHERE "
        "TIPO_DOCUMENTO = 'RV'"));
    ASSERT_EQ(cupom.size(), 1);
    const QStringList c = cupom.front().split(QLatin1Char('|'));
    EXPECT_EQ(c.mid(4).join(QLatin1Char('|')),
              QStringLiteral("Faturado|OS|%1|5001|840.00").arg(ordem));
    EXPECT_EQ(c[0], QStringLiteral("007"));
    EXPECT_EQ(c[1], QString::number(QDate::currentDate().year()));
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT PRODUTO, CAST(QUANTIDADE AS NUMERIC(15,3)), STATUS "
                              "FROM MOV_IT_CUPOM_FISCAL WHERE CAIXA = '%1' AND ANO = %2 "
                              "AND NUMERO = %3 ORDER BY SEQ")
                   .arg(c[0], c[1], c[2])),
        (QStringList{QStringLiteral("701|2.000|Faturado"), QStringLiteral("702|1.000|Faturado"),
                     QStringLiteral("703|1.000|Faturado"), QStringLiteral("704|4.500|Faturado")}));
    // The coupon's payments add up to its total.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(SUM(VALOR) AS NUMERIC(15,2)) FROM "
                                    "MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE CAIXA = '%1' AND ANO "
                                    "= %2 AND NUMERO = %3")
                         .arg(c[0], c[1], c[2])),
              QStringList{QStringLiteral("840.00")});

    // The order "Faturada" with the coupon's till, year, number and COO; each item with the
    // totalizer its coupon item got.
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, CAIXA_ECF, ANO_ECF, NUMERO_ECF, "
                                    "NUMERO_CUPOM_FISCAL FROM MOV_ORDEM_SERVICO WHERE EMPRESA = "
                                    "1 AND NUMERO = %1")
                         .arg(ordem)),
              QStringList{QStringLiteral("Faturada|%1|%2|%3|%4").arg(c[0], c[1], c[2], c[3])});
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOTALIZADOR_PARCIAL FROM MOV_IT_ORDEM_SERVICO WHERE "
                                    "EMPRESA = 1 AND NUMERO = %1 ORDER BY SEQ")
                         .arg(ordem)),
              linhas(QStringLiteral("SELECT TOTALIZADOR_PARCIAL FROM MOV_IT_CUPOM_FISCAL WHERE "
                                    "CAIXA = '%1' AND ANO = %2 AND NUMERO = %3 ORDER BY SEQ")
                         .arg(c[0], c[1], c[2])));

    // Its totals: parts 490.00, the service 80.00 and 4:30 of labour at 60.00 an hour.
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, DATA_FECHAMENTO, CAST(TOTAL_PRODUTO AS "
                                    "NUMERIC(15,2)), CAST(TOTAL_SERVICO AS NUMERIC(15,2)), "
                                    "CAST(TOTAL_ORDEM_SERVICO AS NUMERIC(15,2)) FROM "
                                    "MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %1")
                         .arg(ordem)),
              QStringList{QStringLiteral("Faturada|%1|490.00|350.00|840.00")
                              .arg(QDate::currentDate().toString(Qt::ISODate))});
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT SEQ, PRODUTO, CAST(QUANTIDADE AS NUMERIC(15,3)), "
                              "CAST(TOTAL AS NUMERIC(15,2)), COALESCE(FUNCIONARIO, 0), HORAS, "
                              "ITEM_CANCELADO FROM "
                              "MOV_IT_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %1 "
                              "ORDER BY SEQ")
                   .arg(ordem)),
        (QStringList{QStringLiteral("1|701|2.000|240.00|5003|02:30|Não"),
                     QStringLiteral("2|702|1.000|250.00|5004|02:00|Não"),
                     QStringLiteral("3|703|1.000|80.00|5003|00:00|Não"),
                     QStringLiteral("4|704|4.500|270.00|0|00:00|Não")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT ITEM, SEQ, FUNCIONARIO, HORA_INICIAL, HORA_FINAL, "
                                    "TOTAL_HORAS FROM MOV_IT_ORDEM_SERVICO_FUNCIO WHERE EMPRESA "
                                    "= 1 AND NUMERO = %1 ORDER BY ITEM, SEQ")
                         .arg(ordem)),
              (QStringList{QStringLiteral("1|1|5003|08:00|10:30|02:30"),
                           QStringLiteral("2|2|5004|13:00|14:15|01:15"),
                           QStringLiteral("2|3|5003|14:15|15:00|00:45")}));
    // The committed stock released and the parts out of stock once the coupon is on the server.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, CAST(ESTOQUE AS NUMERIC(15,3)), "
                                    "CAST(ESTOQUE_EMPENHADO AS NUMERIC(15,3)) FROM CAD_PRODUTO "
                                    "WHERE EMPRESA = 1 AND CADASTRO IN (701, 702) ORDER BY 1")),
              (QStringList{QStringLiteral("701|8.000|0.000"), QStringLiteral("702|9.000|0.000")}));
    // Every item mirrored as a DAV item, and the header mirror still one row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT (SELECT COUNT(*) FROM MOV_DAV_ESPELHO), (SELECT "
                                    "COUNT(*) FROM MOV_IT_DAV_ESPELHO) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("1|4")});
    baixa.reset();
    confereEstoque();

    // "Nota" on the billed order: the closing window opens it read-only, and the invoice window,
    // opened by name in its service-order mode, is saved as it comes.
    faturamentoPorNota();
    numero_documento = ordem;
    baixa = abre(kPaTelaBaixa);
    ASSERT_TRUE(baixa);
    ativa(baixa.get());
    Driver n(baixa.get());
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("Atenção: A Ordem de Serviço do Cliente se "
                                                   "encontra Faturada. Impossível Alterar ou "
                                                   "Excluir o Registro")});
    EXPECT_FALSE(n.habilitado(QStringLiteral("btngravar")));
    // The coupon paid it: the invoice is saved without billing it again.
    const QStringList titulos = linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER"));
    messages().answers = {true, false};
    EXPECT_EQ(comJanelas([&] { n.clica(QStringLiteral("btnnota_fiscal")); }, {gravaNota()}),
              QStringList{QStringLiteral("frmmov_nota_fiscal_venda")});
    const QStringList vistas_nota = caixas();
    EXPECT_EQ(vistas_nota,
              (QStringList{QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?"),
                           QStringLiteral("Atenção: Nota Fiscal Nº 1 Gravada com Sucesso."),
                           QStringLiteral("Confirmação: Desejas Faturar a Nota Fiscal "
                                          "de TRANSPORTES RIBEIRO ?")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")), titulos);
    const QStringList nota = linhas(QStringLiteral(
        "SELECT SERIE, NUMERO, CLIENTE, NATUREZA_OPERACAO_01, MODELO_NOTA_REFERENCIADA, "
        "CAST(TOTAL_NOTA AS NUMERIC(15,2)) FROM MOV_NOTA_FISCAL_VENDA"));
    ASSERT_EQ(nota.size(), 1) << vistas_nota.join(QLatin1Char('\n')).toStdString();
    const QStringList nf = nota.front().split(QLatin1Char('|'));
    // The nature of an order already on a coupon, of this state; the coupon as its "2D"
    // referenced document.
    EXPECT_EQ(nf.mid(2).join(QLatin1Char('|')), QStringLiteral("5001|5929|2D|840.00"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAIXA_ECF, ANO_ECF, NUMERO_ECF, NUMERO_CUPOM_FISCAL "
                                    "FROM MOV_IT_NOTA_VENDA_REFERENCIADA WHERE SERIE = '%1' AND "
                                    "NUMERO = %2")
                         .arg(nf[0], nf[1])),
              QStringList{c.mid(0, 4).join(QLatin1Char('|'))});
    // Every item of the order, by the order's number.
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "SELECT (SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO P WHERE P.SERIE = '%1' "
                   "AND P.NUMERO = %2 AND P.NUMERO_ORDEM_SERVICO_IMPORTADO = %3), (SELECT "
                   "COUNT(*) FROM MOV_IT_NOTA_VENDA_SERVICO S WHERE S.SERIE = '%1' AND S.NUMERO = "
                   "%2 AND S.NUMERO_ORDEM_SERVICO_IMPORTADO = %3) FROM RDB$DATABASE")
                   .arg(nf[0], nf[1])
                   .arg(ordem)),
        QStringList{QStringLiteral("2|2")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND "
                                    "NUMERO = %1")
                         .arg(ordem)),
              QStringList{QStringLiteral("Faturada")});
    baixa.reset();
    // The invoice of a coupon's goods takes nothing more out of stock.
    confereEstoque();
}

}  // namespace ponta_a_ponta_ordem_servico
}  // namespace zx::test
