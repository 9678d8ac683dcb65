// Road (e): a new workshop settles a repair at its till with a card. The office registers the
// payment form and conditions, the till's cash account, the card operator, the customer, the
// attendant, the vehicle and the part through their windows and turns TEF on in the settings;
// the workstation is then made till 1 by scripts/prepara-caixa, as scripts/run --caixa makes it
// (the fiscal-printer stand-in in the settings file, the program's --prepara-caixa), the TEF
// responder answers on the till's exchange folders, and the program starts again as a till. An order is opened, closed and settled
// with "Cupom": the coupon printed by the stand-in, paid by credit card through the TEF, its
// voucher printed and the card confirmed; the coupon moved to the server with its title and
// settlement. Rows, balances and what the printer printed are checked against what was typed.
// The same workshop paid in money, with the cash flow controlled, reaches the server's statement.

#include "estradas/estrada_documentos.h"

#include "common/relogio.h"
#include "platform/db/connection.h"
#include "pos/responder_tef_teste.h"
#include "pos/simulador_ecf_teste.h"
#include "support/consultas.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test::estradas {
namespace {

const QString kMarca = QStringLiteral("BEMATECH");
const QString kModelo = QStringLiteral("MP-4200 TH FI");

// Text typed into a cell of the grid's current line through the keys, ended by Enter.
void celula(QTableView* g, int coluna, const QString& texto) {
    g->setFocus();
    g->setCurrentIndex(g->model()->index(std::max(g->currentIndex().row(), 0), coluna));
    QCoreApplication::processEvents();
    for (const QChar c : texto) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

class EstradaCupom : public EstradaTest {
protected:
    void TearDown() override {
        EstradaTest::TearDown();
        responder_.reset();
        QDir::setCurrent(diretorio_anterior_);
        qunsetenv("ZX_ECF_SIM");
    }

    QString dados(const QString& nome = {}) const {
        return pasta() + QStringLiteral("/data") + (nome.isEmpty() ? QString() : u'/' + nome);
    }

    // The workstation made till 1 by the script scripts/run --caixa runs, and the program started
    // again as that till: its till database filled from the server, the printer stand-in named in
    // the settings file, the TEF responder approving every card, the till working in its TEF
    // folder.
    void abreCaixa(int conta) {
        encerra();
        qputenv("ZX_ECF_SIM", dados(QStringLiteral("ecf")).toLocal8Bit());
        qputenv("ZX_CONTA_CAIXA", QByteArray::number(conta));
        QString saida;
        ASSERT_EQ(script(QStringLiteral("prepara-caixa"),
                         {dados(QStringLiteral("zentorix.ini")), dados(), QStringLiteral("1")}, saida),
                  0)
            << saida.toStdString();
        qunsetenv("ZX_CONTA_CAIXA");
        responder_ = std::make_unique<ResponderTef>(
            QStringLiteral("Cielo"), dados(QStringLiteral("tef/req")), dados(QStringLiteral("tef/resp")),
            QJsonObject{{QStringLiteral("padrao"),
                         QJsonObject{{QStringLiteral("CRT"),
                                      QJsonObject{{QStringLiteral("tipo"), QStringLiteral("aprovada")},
                                                  {QStringLiteral("rede"), QStringLiteral("CIELO")},
                                                  {QStringLiteral("linhas"),
                                                   QJsonArray{QStringLiteral("COMPROVANTE DE TEF SIMULADO"),
                                                              QStringLiteral("VALOR APROVADO: R$ 50,00")}}}}}}});
        diretorio_anterior_ = QDir::currentPath();
        QDir::setCurrent(dados(QStringLiteral("tef/trabalho")));
        inicia(false);
    }

    // The office's registrations and settings for a workshop whose till settles its orders, paid
    // by credit card through the TEF (`cartao`) or in money; the codes they took are kept.
    void registraOficina(bool cartao) {
        // --- the till's cash account, the card's payment form and the conditions of the keys 1 to 4
        conta = cadastraContaCaixa(QStringLiteral("CAIXA DA OFICINA"));
        ASSERT_FALSE(conta.isEmpty());
        ASSERT_TRUE(cadastraForma(cartao ? QStringLiteral("CARTAO DE CREDITO") : QStringLiteral("DINHEIRO")));
        // Codes 1 to 19 are the till's: the technician saves them with the technical-intervention
        // password (a new installation's is the default the README names).
        cadastraCondicoesCaixa();
        cadastraCentroCusto(QStringLiteral("OFICINA"));
        cadastraInstrucao(QStringLiteral("COBRANCA EM CARTEIRA"));
        cadastraPlano(QStringLiteral("01010100001"), QStringLiteral("RECEITA DE SERVICOS"), QStringLiteral("Receita"));

        // --- the settings: the coupon's account, cost centre and instruction, the till reading the
        // server's people and products; for a card, TEF by the card manager and the card's payment
        // form; for money, the cash flow controlled and the money's payment form
        const QStringList ajustes = configura([&](Driver& c) {
            if (cartao) {
                abreAba(c, QStringLiteral("cbtipo_tef"));
                c.digita(QStringLiteral("cbtipo_tef"), QStringLiteral("TEF Discado"));
            } else {
                abreAba(c, QStringLiteral("cbcontrola_fluxo_caixa"));
                c.clica(QStringLiteral("cbcontrola_fluxo_caixa"));
            }
            abreAba(c, QStringLiteral("cbusa_dados_sincronizados_ecf"));
            c.clica(QStringLiteral("cbusa_dados_sincronizados_ecf"));
            for (const auto& [campo, texto] : std::vector<std::pair<const char*, QString>>{
                     {"edtplano_contas_cf_venda_a_vista", QStringLiteral("01010100001")},
                     {"edtplano_contas_cf_venda_a_prazo", QStringLiteral("01010100001")},
                     {"edtcentro_custo_cupom_fiscal", QStringLiteral("1")},
                     {"edtinstrucao_cobranca_ecf", QStringLiteral("1")},
                     {cartao ? "edtforma_pagamento_cartao_credito" : "edtforma_pagamento_dinheiro", QStringLiteral("1")}}) {
                abreAba(c, QLatin1String(campo));
                c.foca(QLatin1String(campo));
                c.tecla(Qt::Key_Home);
                c.digita(QLatin1String(campo), texto);
                c.tecla(Qt::Key_Tab);
            }
        });
        ASSERT_EQ(valor(QStringLiteral("SELECT USA_DADOS_SINCRONIZADOS_ECF, PLANO_CONTAS_CF_VENDA_A_VISTA, "
                                       "CENTRO_CUSTO_CUPOM_FISCAL, INSTRUCAO_COBRANCA_ECF FROM CAD_EMPRESA WHERE CADASTRO = 1")),
                  QStringLiteral("2|01.01.01.00.001|1|1"))
            << ajustes.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();
        ASSERT_EQ(valor(cartao ? QStringLiteral("SELECT TIPO_TEF || '|' || FORMA_PAGAMENTO_CARTAO_CREDITO FROM CAD_EMPRESA "
                                                "WHERE CADASTRO = 1")
                               : QStringLiteral("SELECT CONTROLA_FLUXO_CAIXA || '|' || FORMA_PAGAMENTO_DINHEIRO FROM "
                                                "CAD_EMPRESA WHERE CADASTRO = 1")),
                  cartao ? QStringLiteral("TEF Discado|1") : QStringLiteral("2|1"))
            << ajustes.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();

        // --- the card operator (for a card), the customer (who also sells), the attendant, the vehicle
        if (cartao) {
            cadastra("cad_pessoa", [](Driver& d) {
                d.digita(QStringLiteral("edtnome"), QStringLiteral("CIELO SA"));
                d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("01027058000191"));
                d.digita(QStringLiteral("edtendereco"), QStringLiteral("ALAMEDA GRAJAU"));
                d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("219"));
                d.digita(QStringLiteral("edtbairro"), QStringLiteral("ALPHAVILLE"));
                d.digita(QStringLiteral("edtcep"), QStringLiteral("06454050"));
                // A customer (it owes the card's amount) and a supplier, whose pages name the operator.
                d.clica(QStringLiteral("cbtipo_cliente"));
                d.clica(QStringLiteral("cbtipo_fornecedor"));
                abreAba(d, QStringLiteral("cboperadora_cartao"));
                d.digita(QStringLiteral("cboperadora_cartao"), QStringLiteral("Cielo"));
                d.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
            }, QStringLiteral("card operator"));
            operadora = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PESSOA WHERE NOME = 'CIELO SA'"));
            EXPECT_EQ(valor(QStringLiteral("SELECT OPERADORA_CARTAO FROM CAD_PESSOA WHERE NOME = 'CIELO SA'")), QStringLiteral("Cielo"));
        }
        cliente = cadastraCliente(QStringLiteral("MARIA DA SILVA"));
        atendente = cadastraAtendente(false);
        veiculo = cadastraVeiculoOficina(QStringLiteral("FIAT"), QStringLiteral("UNO"), QStringLiteral("UNO VERMELHO"),
                                         QStringLiteral("ABC1D23"), QStringLiteral("2015"), QStringLiteral("VERMELHO"));

        // --- the part: its NCM, then the product at 25,00 the unit, out of the ICMS (041)
        cadastra("cad_classificacao_fiscal_produto", [](Driver& d) {
            d.digita(QStringLiteral("edtcadastro"), QStringLiteral("87083090"));
            d.tecla(Qt::Key_Return);
            d.digita(QStringLiteral("edtdescricao"), QStringLiteral("FREIOS E SERVO-FREIOS"));
        }, QStringLiteral("NCM"));
        cadastra("cad_produto", [](Driver& d) {
            d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PASTILHA DE FREIO"));
            d.digita(QStringLiteral("edtunidade"), QStringLiteral("UN"));
            d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("1"));
            d.digita(QStringLiteral("edtpreco_venda"), QStringLiteral("25,00"));
            abreAba(d, QStringLiteral("edttributo_icms"));
            d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("041"));
            d.digita(QStringLiteral("edtclassificacao_fiscal"), QStringLiteral("87083090"));
        }, QStringLiteral("part"));
        peca = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PRODUTO WHERE DESCRICAO = 'PASTILHA DE FREIO'"));
        ASSERT_FALSE(HasFailure() || cliente.isEmpty() || veiculo.isEmpty() || peca.isEmpty() || (cartao && operadora.isEmpty()))
            << "the first registrations";
    }

    // The order opened for the customer's vehicle, closed with two of the part and settled on a
    // coupon whose payment window `paga` works: the windows the closing opened, its messages in
    // `mensagens`.
    QStringList fechaOrdem(const std::function<void(Driver&)>& paga, QStringList& mensagens) {
        const QStringList inicio_caixa = vistas();
        // --- the order opened for the customer's vehicle
        menu("mov_ordem_servico_oficina_mecanica", {[&](Driver& d) {
            d.digita(QStringLiteral("edtdescricao"), QStringLiteral("TROCA DAS PASTILHAS"));
            d.digita(QStringLiteral("edtprevisao_entrega"), relogio().date().addDays(1).toString(QStringLiteral("ddMMyyyy")));
            responde({true});
            d.digita(QStringLiteral("edtveiculo"), veiculo);
            d.digita(QStringLiteral("edtcliente"), cliente);
            d.digita(QStringLiteral("edtatendente"), atendente);
            d.foca(QStringLiteral("edtnome_solicitante"));
            grava(d);
        }});
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1")),
                  QStringList{QStringLiteral("1|Aberta")})
            << inicio_caixa.join(u'\n').toStdString() << " / " << vistas().join(u'\n').toStdString();

        // --- closed with two of the part and settled on a coupon
        QStringList abertas;
        std::function<void(Driver&)> atende = [&](Driver& j) {
            const QString nome = j.janela()->objectName();
            abertas << nome;
            if (nome == QLatin1String("frmcons_pessoa")) {
                // The seller: the customer, who also sells.
                auto* g = j.controle<QTableView>(QStringLiteral("dbconsulta"));
                for (int r = 0; g && r < g->model()->rowCount(); ++r) {
                    if (g->model()->index(r, 0).data().toString().trimmed() == cliente) {
                        g->setCurrentIndex(g->model()->index(r, 0));
                    }
                }
                j.clica(QStringLiteral("btnselecionar"));
            } else if (nome == QLatin1String("frmmov_cupom_fiscal_forma_pagamento")) {
                paga(j);
            } else {
                j.tecla(Qt::Key_Escape);
            }
        };
        vistas();
        menu("mov_ordem_servico_oficina_mecanica_gerenciar", {[&](Driver& g) {
            clicaCom(g, QStringLiteral("btnbaixar"), {[&](Driver& b) {
                auto* grade = b.controle<QTableView>(QStringLiteral("dbordem_servico"));
                celula(grade, 0, peca);
                celula(grade, 3, QStringLiteral("2"));
                grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), grade->model()->columnCount() - 1));
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grade, Qt::Key_Return);
                b.foca(QStringLiteral("edtdata_fechamento"));
                // Closing it: "Sim"; its coupon: "Sim"; nothing printed again.
                responde({true, true});
                teclaCom(b, Qt::Key_F10, std::vector<Roteiro>(6, atende));
                mensagens = vistas();
            }});
        }});
        return abertas;
    }

    QString conta, operadora, cliente, atendente, veiculo, peca;
    std::unique_ptr<ResponderTef> responder_;
    QString diretorio_anterior_ = QDir::currentPath();
};

TEST_F(EstradaCupom, UmaOrdemDeServicoPagaNoCaixaComCartaoPeloTefETransferida) {
    registraOficina(true);
    ASSERT_FALSE(HasFatalFailure());

    // --- the workstation made till 1, as scripts/run --caixa makes it, and started as a till
    abreCaixa(conta.toInt());
    ASSERT_FALSE(HasFatalFailure());

    // --- the order opened for the customer's vehicle, closed with two of the part and settled on
    // a coupon paid by credit card
    QStringList pagamento, cartao, mensagens_fechamento;
    const QStringList abertas = fechaOrdem(
        [&](Driver& j) {
            // Key 4, credit card, the whole total; F12 finishes.
            pagamento = comJanelas([&] { j.tecla(Qt::Key_4); },
                                   {[&](Driver& s) {
                                       cartao = comJanelas([&] { s.clica(QStringLiteral("btncartao_credito")); },
                                                           {[&](Driver& v) {
                                                               v.digita(QStringLiteral("edtvalor"), QStringLiteral("50,00"));
                                                               v.clica(QStringLiteral("btnok"));
                                                           }});
                                   }});
            j.tecla(Qt::Key_F12);
        },
        mensagens_fechamento);
    const QString contexto = QStringLiteral("windows: %1; payment: %2 / %3; shown: %4")
                                 .arg(abertas.join(u' '), pagamento.join(u' '), cartao.join(u' '),
                                      (mensagens_fechamento + vistas()).join(u'\n'));

    // Nothing but the two questions on the way.
    EXPECT_EQ(mensagens_fechamento, (QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?"),
                                                 QStringLiteral("Confirmação: Desejas Emitir o Cupom Fiscal ?")}))
        << contexto.toStdString();
    // The order settled by the till's coupon.
    ASSERT_EQ(linhas(QStringLiteral("SELECT STATUS, CAIXA_ECF, ANO_ECF, NUMERO_ECF FROM MOV_ORDEM_SERVICO WHERE NUMERO = 1")),
              QStringList{QStringLiteral("Faturada|001|%1|1").arg(relogio().date().year())})
        << contexto.toStdString();
    // Moved to the server: the sale coupon (RV) and the card voucher linked to it (CC), the
    // coupon's item and its card line; nothing left at the till.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_DOCUMENTO, CAIXA, STATUS, CLIENTE, CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) "
                                    "FROM MOV_CUPOM_FISCAL ORDER BY NUMERO")),
              (QStringList{QStringLiteral("RV|001|Faturado|%1|50.00").arg(cliente),
                           QStringLiteral("CC|001|Faturado|%1|0.00").arg(cliente)}))
        << contexto.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, CAST(QUANTIDADE AS NUMERIC(15,3)), CAST(VALOR AS NUMERIC(15,2)) "
                                    "FROM MOV_IT_CUPOM_FISCAL")),
              QStringList{peca + QStringLiteral("|2.000|25.00")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONDICAO_PAGAMENTO, CAST(VALOR AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE VALOR > 0")),
              QStringList{QStringLiteral("4|50.00")});
    {
        db::Connection caixa(paramsFor(dados(QStringLiteral("FRENTE_CAIXA.FDB")).toStdString()));
        caixa.connect();
        EXPECT_EQ(linhas_consulta(caixa, QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")), QStringList{QStringLiteral("0")});
    }
    // The card's title: the customer's, settled by the card into the till's account; the
    // operator's, open for what it owes.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE, CAST(VALOR AS NUMERIC(15,2)), CAST(SALDO AS NUMERIC(15,2)) FROM "
                                    "MOV_CONTAS_RECEBER ORDER BY CLIENTE")),
              (QStringList{QStringLiteral("%1|50.00|50.00").arg(operadora), QStringLiteral("%1|50.00|0.00").arg(cliente)}))
        << contexto.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, CAST(VALOR_PAGO AS NUMERIC(15,2)) FROM MOV_IT_CONTAS_RECEBER")),
              QStringList{conta + QStringLiteral("|50.00")});
    EXPECT_EQ(saldosForaDosLancamentos(), QStringList{});

    // The card manager charged 50,00 once and was told to confirm it.
    const QList<QJsonObject> transacoes = responder_->transacoes();
    ASSERT_EQ(transacoes.size(), 1) << responder_->erros().toStdString();
    EXPECT_EQ(transacoes[0].value(QStringLiteral("valor")).toString(), QStringLiteral("5000"));
    EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(), QStringLiteral("confirmada"));

    // What the printer printed: the part, two at 25,00; the card's 50,00; the card's voucher
    // linked to the coupon, in its two copies.
    const SimuladorEcf ecf(dados(QStringLiteral("ecf")), kMarca, kModelo);
    QStringList itens, pagamentos, comprovante;
    for (const QJsonObject& c : ecf.diario()) {
        const QString f = c.value(QStringLiteral("funcao")).toString();
        QStringList args;
        for (const QJsonValue& a : c.value(QStringLiteral("args")).toArray()) {
            args << (a.isString() ? a.toString().trimmed() : QString::number(a.toDouble()));
        }
        if (f.contains(QLatin1String("VendeItem"))) {
            itens << args.join(u'|');
        } else if (f.contains(QLatin1String("EfetuaFormaPagamento"))) {
            pagamentos << args.mid(0, 2).join(u'|');
        } else if (f.contains(QLatin1String("UsaComprovanteNaoFiscalVinculado")) ||
                   f.contains(QLatin1String("AbreComprovanteNaoFiscalVinculado"))) {
            comprovante << args.mid(0, 2).join(u'|');
        }
    }
    ASSERT_EQ(itens.size(), 1) << itens.join(u'\n').toStdString();
    for (const QString& parte : {QStringLiteral("PASTILHA DE FREIO"), QStringLiteral("|25,000|"), QStringLiteral("|2,000|"),
                                 QStringLiteral("|UN")}) {
        EXPECT_TRUE(itens[0].contains(parte)) << parte.toStdString() << " in " << itens[0].toStdString();
    }
    EXPECT_EQ(pagamentos, QStringList{QStringLiteral("CARTAO|5000")});
    EXPECT_EQ(comprovante, (QStringList{QStringLiteral("CARTAO|5000"), QStringLiteral("COMPROVANTE DE TEF SIMULADO"),
                                        QStringLiteral("VALOR APROVADO: R$ 50,00"), QStringLiteral("COMPROVANTE DE TEF SIMULADO"),
                                        QStringLiteral("VALOR APROVADO: R$ 50,00")}));
}

// Road (e'): the same workshop's till paid in money. The cash flow controlled and the money's
// payment form given as the first-day guide says, the till prepared as scripts/run --caixa
// prepares it: the till's copy of the company carries both settings; the order's coupon paid in
// money reaches the server, and the server's statement of the till's cash account shows its line,
// the balance equal to its lines.
TEST_F(EstradaCupom, UmCupomPagoEmDinheiroNoCaixaChegaAoExtratoDoServidor) {
    registraOficina(false);
    ASSERT_FALSE(HasFatalFailure());
    abreCaixa(conta.toInt());
    ASSERT_FALSE(HasFatalFailure());
    {
        db::Connection caixa(paramsFor(dados(QStringLiteral("FRENTE_CAIXA.FDB")).toStdString()));
        caixa.connect();
        EXPECT_EQ(linhas_consulta(caixa, QStringLiteral("SELECT CONTROLA_FLUXO_CAIXA, FORMA_PAGAMENTO_DINHEIRO FROM "
                                                        "CAD_EMPRESA WHERE CADASTRO = 1")),
                  QStringList{QStringLiteral("2|1")})
            << "the till's copy of the company lacks the cash flow or the money's payment form";
    }

    QStringList dinheiro, mensagens_fechamento;
    const QStringList abertas = fechaOrdem(
        [&](Driver& j) {
            // Key 1, money, the whole total as the dialog offers it; F12 finishes.
            dinheiro = comJanelas([&] { j.tecla(Qt::Key_1); }, {[](Driver& v) { v.clica(QStringLiteral("btnok")); }});
            j.tecla(Qt::Key_F12);
        },
        mensagens_fechamento);
    const QString contexto = QStringLiteral("windows: %1; money: %2; shown: %3")
                                 .arg(abertas.join(u' '), dinheiro.join(u' '), (mensagens_fechamento + vistas()).join(u'\n'));
    EXPECT_EQ(mensagens_fechamento, (QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?"),
                                                 QStringLiteral("Confirmação: Desejas Emitir o Cupom Fiscal ?")}))
        << contexto.toStdString();
    // On the server: the coupon, its title settled in money into the till's account, and that
    // account's statement line.
    ASSERT_EQ(linhas(QStringLiteral("SELECT TIPO_DOCUMENTO, CAIXA, STATUS, CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) "
                                    "FROM MOV_CUPOM_FISCAL ORDER BY NUMERO")),
              QStringList{QStringLiteral("RV|001|Faturado|50.00")})
        << contexto.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, FORMA_PAGAMENTO, CAST(VALOR_PAGO AS NUMERIC(15,2)) FROM MOV_IT_CONTAS_RECEBER")),
              QStringList{conta + QStringLiteral("|1|50.00")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, CAST(DEBITO AS NUMERIC(15,2)), CAST(CREDITO AS NUMERIC(15,2)) FROM "
                                    "CAD_IT_CONTA ORDER BY SEQ")),
              QStringList{conta + QStringLiteral("|0.00|50.00")})
        << contexto.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(SALDO AS NUMERIC(15,2)) FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = %1")
                        .arg(conta)),
              QStringLiteral("50.00"));
    EXPECT_EQ(saldosForaDosLancamentos(), QStringList{});
}

// A till prepared with an account the company does not have is told so and left as it was:
// not a till in its settings file, nothing copied into its database.
TEST_F(EstradaCupom, UmCaixaPreparadoComUmaContaInexistenteNaoMudaNada) {
    encerra();
    const QString ini = dados(QStringLiteral("zentorix.ini"));
    QString saida;
    EXPECT_EQ(programa({QStringLiteral("--ini"), ini, QStringLiteral("--prepara-caixa"), QStringLiteral("1"),
                        QStringLiteral("--conta-caixa"), QStringLiteral("99")},
                       saida),
              1);
    EXPECT_TRUE(saida.contains(QStringLiteral("A conta 99 não está cadastrada na empresa 1"))) << saida.toStdString();
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("Impressora_Fiscal")));
    db::Connection caixa(paramsFor(dados(QStringLiteral("FRENTE_CAIXA.FDB")).toStdString()));
    caixa.connect();
    EXPECT_EQ(linhas_consulta(caixa, QStringLiteral("SELECT (SELECT COUNT(*) FROM CAD_EMPRESA) + (SELECT COUNT(*) FROM "
                                                    "CAD_FRENTE_CAIXA) + (SELECT COUNT(*) FROM CAD_CIDADE) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx::test::estradas
