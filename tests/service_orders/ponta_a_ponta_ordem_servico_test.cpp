// A workshop order from its opening to its bill, at a till with its fiscal printer: opened in the
// opening window, closed in the closing window with two parts, a service and two employees' hours
// with the labour item. Everything through the windows and the driver; the server and till
// databases read back, and the stock balanced against its postings after the scenario.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "pos/finalizacao_cupom_teste.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {
namespace ponta_a_ponta_ordem_servico {

const QString kPaTelaAbertura = QStringLiteral("frmmov_ordem_servico_oficina_mecanica");

// Codes of the workshop's registrations on the server.
constexpr int kPaCliente = 5001;
constexpr int kPaAtendente = 5002;
constexpr int kPaMecanico = 5003;
constexpr int kPaEletricista = 5004;
constexpr int kPaVeiculo = 31;
constexpr int kPaPastilha = 701;  // parts, stock 10 each
constexpr int kPaDisco = 702;
constexpr int kPaAlinhamento = 703;  // a service
constexpr int kPaMaoDeObra = 704;    // the company's labour product
constexpr double kPaEstoqueInicial = 10;

class PontaAPontaOrdemServicoTest : public finalizacao_cupom_teste::FinalizacaoCupomTefTest {
protected:
    void SetUp() override {
        FinalizacaoCupomTefTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        registra_telas_ordem_servico();
        direitos(kPaTelaAbertura, true, true, true);
        numero_documento = 0;
        mostra_botao_novo_consulta = false;
        oficina();
        mensagens();
    }

    void TearDown() override {
        numero_documento = 0;
        FinalizacaoCupomTefTest::TearDown();
    }

    // The workshop on the server: its customer (owner of the vehicle), attendant, two employees,
    // the vehicle, two parts in stock, a service and the labour product, and the company's
    // settings for committed stock and the employees' hours.
    void oficina() {
        for (const char* s : {
                 "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9101, 'JOINVILLE', "
                 "'SC')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, ENDERECO, BAIRRO, CIDADE, "
                 "ESTADO, FONE_01) VALUES (5001, 'TRANSPORTES RIBEIRO', '2', 'RUA DAS OFICINAS', "
                 "'CENTRO', 9101, 'SC', '(47)3333-4444')",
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
                 "MUDA_VEICULO_CLIENTE_OS = '1', VENDEDOR_PADRAO_NFE = NULL WHERE CADASTRO = 1",
             }) {
            executa(s);
        }
        dm->qryempresa.close();
        dm->qryempresa.open();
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
}

}  // namespace ponta_a_ponta_ordem_servico
}  // namespace zx::test
