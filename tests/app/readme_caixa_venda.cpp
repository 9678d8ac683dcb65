// The README's till blocks carried on to a sale, started by readme_blocos.sh on the data folder
// the block made (ZX_README_LOJA) with the administrator's password it printed
// (ZX_README_SENHA), each step after the block's own program has ended:
//   ReadmeCaixa.Cadastros  what the README's till section and first-day guide name for a cash
//                          sale, typed in the windows of the till the block prepared;
//   ReadmeCaixa.Venda      after the block started the till again: an invoice typed and stored
//                          in the invoice window, "Cupom" pressed, and the coupon, its payment,
//                          its title and what the printer stand-in journaled checked.
// The program's own start-up, login and menu, worked in this process as the road tests do;
// without the folder the tests are skipped.

#include "estradas/estrada_documentos.h"

#include "common/relogio.h"
#include "platform/db/connection.h"
#include "support/consultas.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zx::test::estradas {
namespace {

class ReadmeCaixa : public EstradaDocumentosTest {
protected:
    void SetUp() override {
        loja_ = qEnvironmentVariable("ZX_README_LOJA");
        if (loja_.isEmpty() || !QFileInfo::exists(loja_ + QStringLiteral("/zentorix.ini"))) {
            GTEST_SKIP() << "started by tests/app/readme_blocos.sh on the till block's data folder (ZX_README_LOJA)";
        }
        senha_ = qEnvironmentVariable("ZX_README_SENHA");
        // The road's data folder is the block's.
        ASSERT_TRUE(QFile::link(loja_, pasta() + QStringLiteral("/data")));
        // As scripts/run --caixa starts the till: the printer stand-in's memory in the data
        // folder, the program working in the TEF folder.
        qputenv("ZX_ECF_SIM", (loja_ + QStringLiteral("/ecf")).toLocal8Bit());
        anterior_ = QDir::currentPath();
        QDir::setCurrent(loja_ + QStringLiteral("/tef/trabalho"));
        preparado_ = true;
    }
    void TearDown() override {
        if (!preparado_) {
            return;
        }
        EstradaDocumentosTest::TearDown();
        QDir::setCurrent(anterior_);
    }

    // What the printer stand-in journaled: function and arguments, '|' between them.
    QStringList diario(const QString& trecho) const {
        QStringList r;
        QFile f(loja_ + QStringLiteral("/ecf/diario.jsonl"));
        if (!f.open(QIODevice::ReadOnly)) {
            return r;
        }
        while (!f.atEnd()) {
            const QJsonObject c = QJsonDocument::fromJson(f.readLine().trimmed()).object();
            const QString funcao = c.value(QStringLiteral("funcao")).toString();
            if (!funcao.contains(trecho)) {
                continue;
            }
            QStringList args;
            for (const QJsonValue& a : c.value(QStringLiteral("args")).toArray()) {
                args << (a.isString() ? a.toString().trimmed() : QString::number(a.toDouble()));
            }
            r << args.join(u'|');
        }
        return r;
    }

    // The rows of a query on the till's own database.
    QStringList doCaixa(const QString& sql) const {
        db::Connection caixa(paramsFor((loja_ + QStringLiteral("/FRENTE_CAIXA.FDB")).toStdString()));
        caixa.connect();
        return linhas_consulta(caixa, sql);
    }

    QString loja_;
    QString anterior_;
    bool preparado_ = false;
};

TEST_F(ReadmeCaixa, Cadastros) {
    inicia(true);
    ASSERT_FALSE(HasFatalFailure());

    // --- the guide's registrations for a cash sale
    cadastraContaCaixa(QStringLiteral("CAIXA DA LOJA"));
    ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO, TIPO_CONTA FROM CAD_CONTA WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|Caixa")});
    ASSERT_TRUE(cadastraForma(QStringLiteral("DINHEIRO")));
    ASSERT_TRUE(cadastraCentroCusto(QStringLiteral("LOJA")));
    ASSERT_TRUE(cadastraInstrucao(QStringLiteral("COBRANCA EM CARTEIRA")));
    ASSERT_TRUE(cadastraPlano(QStringLiteral("01010100001"), QStringLiteral("RECEITA DE VENDAS"), QStringLiteral("Receita")));
    // The conditions of the till's payment keys 1 to 4.
    cadastraCondicoesCaixa();
    // The sale nature makes the invoice's titles: its money is paid on them.
    cadastraNaturezaVenda(true);
    const QString produto = cadastraProduto(QStringLiteral("CANETA AZUL"), QStringLiteral("2,50"),
                                            QStringLiteral("96081000"), QStringLiteral("CANETAS ESFEROGRAFICAS"));
    const QString cliente = cadastraCliente(QStringLiteral("MARIA DA SILVA"));
    ASSERT_FALSE(HasFailure() || produto.isEmpty() || cliente.isEmpty()) << "the registrations";

    // --- the settings: the cash flow controlled, the money form, the till's cost centre,
    // instruction and accounts
    const QStringList ajustes = configura([](Driver& c) {
        abreAba(c, QStringLiteral("cbcontrola_fluxo_caixa"));
        c.clica(QStringLiteral("cbcontrola_fluxo_caixa"));
        digitaCampos(c, {{"edtforma_pagamento_dinheiro", QStringLiteral("1")},
                         {"edtplano_contas_cf_venda_a_vista", QStringLiteral("01010100001")},
                         {"edtplano_contas_cf_venda_a_prazo", QStringLiteral("01010100001")},
                         {"edtcentro_custo_cupom_fiscal", QStringLiteral("1")},
                         {"edtinstrucao_cobranca_ecf", QStringLiteral("1")}});
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT CONTROLA_FLUXO_CAIXA || '|' || FORMA_PAGAMENTO_DINHEIRO || '|' || "
                                   "PLANO_CONTAS_CF_VENDA_A_VISTA || '|' || PLANO_CONTAS_CF_VENDA_A_PRAZO || '|' || "
                                   "CENTRO_CUSTO_CUPOM_FISCAL || '|' || INSTRUCAO_COBRANCA_ECF FROM CAD_EMPRESA "
                                   "WHERE CADASTRO = 1")),
              QStringLiteral("2|1|01.01.01.00.001|01.01.01.00.001|1|1"))
        << ajustes.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();
}

TEST_F(ReadmeCaixa, Venda) {
    inicia(false);
    ASSERT_FALSE(HasFatalFailure());
    const QString cliente = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PESSOA WHERE NOME = 'MARIA DA SILVA'"));
    const QString produto = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PRODUTO WHERE DESCRICAO = 'CANETA AZUL'"));
    ASSERT_FALSE(cliente.isEmpty() || produto.isEmpty()) << "the registrations of ReadmeCaixa.Cadastros";
    // The till the block started again took its cash account.
    ASSERT_EQ(doCaixa(QStringLiteral("SELECT CADASTRO, CONTA FROM CAD_FRENTE_CAIXA WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|1")});
    const qsizetype impressos = diario(QStringLiteral("VendeItem")).size();

    // --- the invoice: two pens at 2,50 for the customer, stored; then "Cupom"
    QStringList gravacao, cupom, apos_gravacao;
    menu("mov_nota_fiscal_venda", {[&](Driver& n) {
        digitaVendaAVista(n, cliente, {produto, QStringLiteral("2")});
        vistas();
        responde({true});
        // The invoice's payment condition: the whole 5,00 in money into the cash box.
        gravacao = grava(n, {[](Driver& c) {
            c.digita(QStringLiteral("edtconta_dinheiro"), QStringLiteral("1"));
            c.digita(QStringLiteral("edtvalor_dinheiro"), QStringLiteral("5,00"));
            c.clica(QStringLiteral("btngravar"));
        }, [](Driver& c) { c.tecla(Qt::Key_Escape); }});
        apos_gravacao = vistas();
        responde({true});
        cupom = clicaCom(n, QStringLiteral("btncupom"), {});
    }});
    const QString contexto = QStringLiteral("save: %1 / %2; coupon: %3 / %4")
                                 .arg(gravacao.join(u' '), apos_gravacao.join(u'\n'), cupom.join(u' '), vistas().join(u'\n'));
    ASSERT_EQ(linhas(QStringLiteral("SELECT NUMERO, CAST(TOTAL_NOTA AS NUMERIC(15,2)), MODELO_NOTA_REFERENCIADA "
                                    "FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|5.00|2D")})
        << contexto.toStdString();

    // The coupon on the server, "Faturado", its item and its payment in money.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_DOCUMENTO, CAIXA, STATUS, CLIENTE, DOCUMENTO, NUMERO_DOCUMENTO, "
                                    "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL ORDER BY NUMERO")),
              QStringList{QStringLiteral("RV|001|Faturado|%1|NF|1|5.00").arg(cliente)})
        << contexto.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, CAST(QUANTIDADE AS NUMERIC(15,3)), CAST(VALOR AS NUMERIC(15,2)) "
                                    "FROM MOV_IT_CUPOM_FISCAL")),
              QStringList{produto + QStringLiteral("|2.000|2.50")});
    // The invoice refers to its coupon.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CAIXA_ECF, ANO_ECF, NUMERO_ECF FROM MOV_IT_NOTA_VENDA_REFERENCIADA")),
              QStringList{QStringLiteral("1|001|%1|1").arg(relogio().date().year())});
    // The sale's payment: the invoice's title settled in money into the cash box, whose balance
    // is the 5,00 and equal to its lines.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE, CAST(VALOR AS NUMERIC(15,2)), CAST(SALDO AS NUMERIC(15,2)) FROM "
                                    "MOV_CONTAS_RECEBER")),
              QStringList{cliente + QStringLiteral("|5.00|0.00")})
        << contexto.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, CAST(VALOR_PAGO AS NUMERIC(15,2)) FROM MOV_IT_CONTAS_RECEBER")),
              QStringList{QStringLiteral("1|5.00")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, CAST(SALDO AS NUMERIC(15,2)) FROM CAD_CONTA WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|5.00")});
    EXPECT_EQ(saldosForaDosLancamentos(), QStringList{});
    // Nothing of it left at the till.
    EXPECT_EQ(doCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")), QStringList{QStringLiteral("0")});

    // What the printer printed: the pens, two at 2,50, paid 5,00 in money.
    const QStringList itens = diario(QStringLiteral("VendeItem")).mid(impressos);
    ASSERT_EQ(itens.size(), 1) << itens.join(u'\n').toStdString();
    for (const QString& parte : {QStringLiteral("CANETA AZUL"), QStringLiteral("|2,500|"), QStringLiteral("|2,000|"),
                                 QStringLiteral("|UN")}) {
        EXPECT_TRUE(itens[0].contains(parte)) << parte.toStdString() << " in " << itens[0].toStdString();
    }
    const QStringList pagamentos = diario(QStringLiteral("EfetuaFormaPagamento"));
    ASSERT_FALSE(pagamentos.isEmpty());
    EXPECT_EQ(pagamentos.last().section(u'|', 0, 1), QStringLiteral("Dinheiro|500"));
}

// The bank block's return (ZX_README_RETORNO) read in the return window (5.3.12) of a new
// installation whose money account is the one the file names: the window finds the account and
// tells the title's entry confirmed, under its number, as an occurrence that pays nothing.
class ReadmeBanco : public EstradaTest {
protected:
    void SetUp() override {
        retorno_ = qEnvironmentVariable("ZX_README_RETORNO");
        if (retorno_.isEmpty() || !QFileInfo::exists(retorno_)) {
            GTEST_SKIP() << "started by tests/app/readme_blocos.sh on the bank block's return (ZX_README_RETORNO)";
        }
        preparado_ = true;
        EstradaTest::SetUp();
    }
    void TearDown() override {
        if (preparado_) {
            EstradaTest::TearDown();
        }
    }
    QString retorno_;
    bool preparado_ = false;
};

TEST_F(ReadmeBanco, RetornoLidoNaJanela) {
    ASSERT_FALSE(HasFatalFailure());
    // The account of the remittance the block sent: Itaú, agency 0057, account 12345-7.
    cadastra("cad_banco", [](Driver& d) {
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("341"));
        d.digita(QStringLiteral("edtnome"), QStringLiteral("BANCO ITAU SA"));
    }, QStringLiteral("bank"));
    cadastra("cad_conta", [](Driver& d) {
        d.digita(QStringLiteral("edtbanco"), QStringLiteral("341"));
        d.digita(QStringLiteral("edtagencia"), QStringLiteral("0057"));
        // Itaú's agencies have no digit; the registration asks for one.
        d.digita(QStringLiteral("edtdigito_agencia"), QStringLiteral("0"));
        d.digita(QStringLiteral("edtnumero_conta"), QStringLiteral("12345"));
        d.digita(QStringLiteral("edtdigito_numero_conta"), QStringLiteral("7"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ITAU COBRANCA"));
    }, QStringLiteral("collecting account"));
    ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO, BANCO, AGENCIA, NUMERO_CONTA FROM CAD_CONTA WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|341|0057|12345")});

    QStringList lido;
    menu("mov_boleto_retorno", {[&](Driver& r) {
        messages().files = {retorno_};
        r.clica(QStringLiteral("btnprocurar"));
        vistas();
        r.clica(QStringLiteral("btnabrir"));
        lido = vistas();
        EXPECT_EQ(r.texto(QStringLiteral("edtconta_baixa")).trimmed(), QStringLiteral("1"));
    }});
    ASSERT_EQ(lido.size(), 1) << lido.join(u'\n').toStdString();
    EXPECT_TRUE(lido[0].contains(QStringLiteral("não são Pagamentos"))) << lido[0].toStdString();
    EXPECT_TRUE(lido[0].contains(QStringLiteral("Boleto Nº 12345678  -  02 - "))) << lido[0].toStdString();
    // Nothing settled.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx::test::estradas
