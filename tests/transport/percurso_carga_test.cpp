// The road of a shipment through every transport window, each opened by name as the menu does:
// two shippers' NF-e received and read volume by volume, their CT-e generated from the receipt
// and authorised by the simulator, loaded and closed with their labels, delivered, and billed to
// their payer in two instalments. After each stage the database says what the stage did; at the
// end the CT-e, the freight invoice and its titles agree to the cent.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_webservices.h"
#include "platform/net/simulador_teste.h"
#include "sales/repasse_titulos.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace {

// Walks one load through six windows, each stage working on the rows the previous one stored. The
// fixture starts the local simulator, points the CT-e component at it and inserts the registers
// and the two NF-e. Helpers open a window, scan text into a grid and save with scripted answers,
// while the test reads the outcome by SQL. Message answers are queued before the action that asks
// for them, and reading the message log empties it, so each check sees what came since the last
// read.
const QString kTelaRecebimentoPercurso = QStringLiteral("frmmov_recebimento_mercadoria");
const QString kTelaGerenciarPercurso =
    QStringLiteral("frmmov_conhecimento_transporte_gerenciar_cte");
const QString kTelaCarregamentoPercurso = QStringLiteral("frmmov_controle_carregamento");
const QString kTelaEntregaPercurso = QStringLiteral("frmmov_nota_fiscal_compra_controle_entrega");
const QString kTelaFaturasPercurso = QStringLiteral("frmmov_conhecimento_transporte_gerar_faturas");
const QString kTelaCondicaoPercurso = QStringLiteral("frmmov_contas_receber_condicao_pagamento");

constexpr int kTomadorPercurso = 705;
// Typed into the carrier field of the loading control; SetUp inserts this person flagged as a
// carrier.
constexpr int kMotoristaPercurso = 700;

// The 45-digit volume label of invoice 4560 + `nota`, series 1.
QString etiquetaPercurso(int nota, int volume) {
    // The parts are 9, 13, 10, 3, 7 and 3 digits long, 45 in all. For nota 1 and volume 2 the last
    // two are 0004561 and 002. Padding does not cut longer numbers, so a volume above 999 would
    // lengthen the label.
    return QStringLiteral("000000000") + QStringLiteral("7891000100013") +
           QStringLiteral("0000012345") + QStringLiteral("001") +
           QString::number(4560 + nota).rightJustified(7, QLatin1Char('0')) +
           QString::number(volume).rightJustified(3, QLatin1Char('0'));
}

QString hojePercurso(const char* formato) {
    return QDate::currentDate().toString(QString::fromLatin1(formato));
}

// Adds to the freight fixture what the later stages need: the transport screens, a CT-e service to
// answer, the receivables registers and NF-e whose keys and volume counts match the scanned
// labels. The simulator belongs to the fixture and lives as long as one test.
class PercursoCargaTest : public FreteFaixaCepTest {
protected:
    void SetUp() override {
        FreteFaixaCepTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        // The company's component sends to the simulator on loopback.
        sim_ = std::make_unique<net::teste::Simulador>(
            std::vector<std::string>{"--schemas-cte", pastaSchemas("cte-3.00a"),
                                     "--schemas-cte-dist", pastaSchemas("cte-3.00")});
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before the component is configured below.
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
            << servicos_cte_teste(sim_->Url("/ws/"));
        // The simulator's own certificate authority is set here, so that its certificate can be
        // verified on the encrypted connection.
        ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                          QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        carrega_dados_sessao();
        fiscal::configura_componente_cte();
        // The wait hook becomes a function that returns at once, so asking for the result of a
        // batch costs no real time.
        fiscal::componentes_fiscais().ZxCTe.WebServices().Retorno->Espera = [](unsigned) {};
        fiscal::componentes_fiscais().ZxCTe.Configuracoes().WebServices().DefineTimeOut(60000);

        // Receivables as the payment condition needs them, and what a freight title names.
        preparaContasReceber();
        for (const char* sql : {
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
                 "TIPO_LANCAMENTO_FINANCEIRO) VALUES (1, '01.01.01.01.002', 'FRETES', "
                 "'Analítico', 'Receita')",
                 "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
                 "'TRANSPORTE')",
                 "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
                 "'COBRAR')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
                 "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE, "
                 "CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_VENDEDOR) VALUES (20, '1', '1', '1', "
                 "'1', 'VENDEDOR UM', '2')",
                 "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) "
                 "VALUES (1, '6.353.01', 'PRESTACAO DE SERVICO DE TRANSPORTE INTERESTADUAL')",
                 // A freight invoice's payer is a person flagged as carrier.
                 "UPDATE CAD_PESSOA SET TIPO_TRANSPORTADORA = '2' WHERE CADASTRO = 705",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (700, "
                 "'RAPIDO SUL', '2')",
             }) {
            // Each statement runs separately and in list order. The codes inserted here are the
            // ones the company settings below refer to, so both places must change together.
            executa(sql);
        }
        // The defaults a freight title takes from the company: account, cost centre, collection
        // instruction and seller all name rows inserted above.
        empresa(
            "PLANO_CONTAS_CTE_SAIDA = '01.01.01.01.002', CENTRO_CUSTO_CTE_SAIDA = 1, "
            "INSTRUCAO_COBRANCA_CTE_SAIDA = 1, VENDEDOR_PADRAO_CTE = 20, "
            "TIPO_GERACAO_FATURA_CTE = 'Emissão do CT-e', CFOP_CTE_EXTERNA = '6.353.01'");

        // The shippers' NF-e: 4561 of two volumes to Campinas, 4562 of one to Santos.
        nota(1, 702, 10000, 120, 0.5);
        // These figures decide the freight checked later. For this invoice the parts are 45.00,
        // 3.00 and 5.00, 53.00 together; divided by 0.90 that gives 58.89, of which 5.89 is the
        // gross-up. For the first, 160.00 becomes 177.78.
        nota(2, 703, 1000, 50, 0);
        // The key is taken from the file's identification by the table's trigger.
        for (int n : {1, 2}) {
            // The quantity must equal the number of labels scanned for the invoice: two for the
            // first and one for the second.
            executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET IDENTIFICACAO_ARQUIVO_XML = '" +
                    chave_nfe_recebimento(n) + "', QUANTIDADE = " + (n == 1 ? "2" : "1") +
                    " WHERE NUMERO = " + std::to_string(n));
        }
        // Drops whatever the setup reported, so that the first check in the test starts from an
        // empty log.
        mensagens();
    }
    void TearDown() override {
        // A global that the windows share, put back to zero so the next test does not inherit a
        // document number.
        numero_documento = 0;
        // The simulator is ended before the base class takes down the environment it was set up
        // in. After a skipped setup the pointer is null and this does nothing.
        sim_.reset();
        FreteFaixaCepTest::TearDown();
    }

    // Creates the window by its registered name, shows it and handles pending events, so that it
    // is active and can take keyboard focus before the test types. A failed creation is recorded
    // here without stopping, since a function that returns a value cannot use a fatal assertion;
    // callers must check for null.
    std::unique_ptr<QDialog> abrePercurso(const QString& tela) {
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr) << tela.toStdString();
        if (j) {
            j->show();
            QApplication::setActiveWindow(j.get());
            QCoreApplication::processEvents();
        }
        return j;
    }
    // Text scanned into grid `grade`'s entry cell (its tab brought forward), ended by Enter.
    static void lePercurso(Driver& d, const char* grade, const QString& texto) {
        // The climb goes on past the first tab widget, so a grid inside nested tabs has its page
        // selected at each level. A grid on a hidden page could not take the focus.
        auto* t = d.controle<QTableView>(QString::fromLatin1(grade));
        for (QWidget* w = t->parentWidget(); w; w = w->parentWidget()) {
            if (auto* abas = qobject_cast<QTabWidget*>(w)) {
                for (int i = 0; i < abas->count(); ++i) {
                    if (abas->widget(i)->isAncestorOf(t)) {
                        abas->setCurrentIndex(i);
                    }
                }
            }
        }
        QApplication::setActiveWindow(d.janela());
        QCoreApplication::processEvents();
        QWidget* foco = QApplication::focusWidget();
        // Focus already on the grid or on an editor inside it is left alone, so a scan continues
        // in the cell where the previous one ended.
        if (!foco || (foco != t && !t->isAncestorOf(foco))) {
            t->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        // The focus widget is looked up again for each character, because the first key may open a
        // cell editor that takes the focus and must receive the rest. Conversion to Latin-1 is
        // enough for the digits of keys and labels.
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // F10 on "Gravar" with these answers; the windows it opens go to `roteiros`.
    static QStringList gravaPercurso(Driver& d, std::deque<bool> respostas,
                                     std::vector<std::function<void(Driver&)>> roteiros = {}) {
        // The answers replace the whole queue and must be in place before F10, because the
        // questions come up while the key press is still being handled. Focus moves to the button
        // first, so the field being edited is left before saving. The result lists the names of
        // the windows that opened.
        messages().answers = std::move(respostas);
        d.foca(QStringLiteral("btngravar"));
        return comJanelas([&] { d.tecla(Qt::Key_F10); }, std::move(roteiros));
    }

    std::unique_ptr<net::teste::Simulador> sim_;
};

// One long test, because each stage needs the rows of the one before. Every window lives in its
// own block and is destroyed before the next opens. The entries are numbered 1 and 2 in the
// database while their invoices are 4561 and 4562, and the checks use both numberings.
TEST_F(PercursoCargaTest, AShipmentIsReceivedInvoicedCarriedDeliveredAndBilledToTheCent) {
    // 1. The goods receipt: the payer, both keys, every volume's label; closed on "Gravar".
    int recebimento = 0;
    {
        auto j = abrePercurso(kTelaRecebimentoPercurso);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        d.digita(QStringLiteral("edttomador"), QString::number(kTomadorPercurso));
        // Leaving the payer field lets its exit handling run before the first key is scanned.
        d.foca(QStringLiteral("edtrecebimento"));
        for (int n : {1, 2}) {
            lePercurso(d, "dbrecebimento_mercadoria_nota",
                       QString::fromStdString(chave_nfe_recebimento(n)));
        }
        // The volumes are read interleaved, so the check by sequence further down proves that they
        // are stored in reading order: 4561 volume 1, 4562 volume 1, 4561 volume 2.
        for (const auto& [n, v] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}}) {
            lePercurso(d, "dbrecebimento_mercadoria", etiquetaPercurso(n, v));
        }
        EXPECT_EQ(mensagens(), QStringList());
        // The number is read before saving, because it is needed for the messages, the queries and
        // the reopening of the receipt.
        recebimento = d.texto(QStringLiteral("edtnumero")).toInt();
        ASSERT_GT(recebimento, 0);
        gravaPercurso(d, {true});
        EXPECT_EQ(mensagens(),
                  (QStringList{QStringLiteral("Confirmação: Deseja fechar o recebimento?"),
                               QStringLiteral("Atenção: Recebimento de Mercadorias %1 gravado com "
                                              "sucesso.")
                                   .arg(recebimento)}));
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT NUMERO, STATUS, TOMADOR FROM "
                                  "MOV_RECEBIMENTO_MERCADORIA")),
            QStringList{QStringLiteral("%1|Lançado|%2").arg(recebimento).arg(kTomadorPercurso)});
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_LANCAMENTO_COMPRA FROM "
                                        "MOV_IT_RECEBIMENTO_MERCAD_NOTA ORDER BY SEQ")),
                  (QStringList{"1", "2"}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_NOTA_VENDA, VOLUME FROM "
                                        "MOV_IT_RECEBIMENTO_MERCADORIA ORDER BY SEQ")),
                  (QStringList{"4561|1", "4562|1", "4561|2"}));

        // 2. "Gerar CT-e" on the stored receipt: the CT-e window runs and closes by itself.
        d.digita(QStringLiteral("edtnumero"), QString::number(recebimento));
        // Moving the focus off the number ends its entry, so the button below acts on the stored
        // receipt.
        d.foca(QStringLiteral("edttomador"));
        mensagens();
        messages().answers = {true};
        d.clica(QStringLiteral("btngerar_cte"));
        EXPECT_EQ(mensagens(),
                  (QStringList{QStringLiteral("Confirmação: Deseja realmente gerar os CT-es a "
                                              "partir deste recebimento?"),
                               QStringLiteral("Atenção: CT-es gerados com sucesso, acesse a tela "
                                              "de gerenciamento para enviar.")}));
    }
    // One CT-e per NF-e, priced by the rule of the recipient's postcode: 150 kg taxed (120 kg and
    // 0.5 m³) in the 100 kg band, 30.00 on goods of 10,000.00, 5.00 and the gross-up; 50 kg in the
    // 50 kg band, 3.00 on 1,000.00, 5.00 and the gross-up.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT C.NUMERO, C.STATUS, C.TOMADOR, CAST(C.TOTAL AS NUMERIC(15,2)), "
                  "(SELECT LIST(V.CONHECIMENTO_TIPO_VALOR || '=' || CAST(V.VALOR AS "
                  "NUMERIC(15,2)), ' ') FROM MOV_IT_CONHECIMENTO_VALOR V WHERE V.EMPRESA = "
                  "C.EMPRESA AND V.SERIE = C.SERIE AND V.NUMERO = C.NUMERO) FROM "
                  "MOV_CONHECIMENTO_TRANSPORTE C ORDER BY C.NUMERO")),
              (QStringList{"1|CTE Gerada|705|177.78|2=80.00 3=45.00 4=30.00 5=5.00 6=17.78",
                           "2|CTE Gerada|705|58.89|2=45.00 4=3.00 5=5.00 6=5.89"}));
    // Generation also writes the CT-e series and number back to the receipt's invoice rows: row 1
    // gets CT-e 1 and row 2 gets CT-e 2.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, SERIE_CONHECIMENTO, NUMERO_CONHECIMENTO FROM "
                                    "MOV_IT_RECEBIMENTO_MERCAD_NOTA ORDER BY SEQ")),
              (QStringList{"1|1|1", "2|1|2"}));

    // 3. The management window sends both to the authority, no printing after.
    {
        auto j = abrePercurso(kTelaGerenciarPercurso);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        mensagens();
        // Yes to sending, no to printing.
        messages().answers = {true, false};
        d.clica(QStringLiteral("btnenviar"));
        const QStringList m = mensagens();
        // On a wrong count the simulator's errors are printed with the messages. The check is not
        // fatal, and value() gives an empty string for a missing entry, so the next line fails
        // without reading past the list.
        EXPECT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString() << sim_->Erros();
        EXPECT_EQ(m.value(1), QStringLiteral("Confirmação: Envio concluído. Deseja imprimir os "
                                             "Conhecimentos de Transporte enviados?"));
    }
    // The protocol number is assigned by the simulator, so its length of 15 is checked and not its
    // value.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE) FROM "
                                    "MOV_CONHECIMENTO_TRANSPORTE ORDER BY NUMERO")),
              (QStringList{"1|CTE Autorizada|15", "2|CTE Autorizada|15"}));

    // 4. The loading control: both keys, every label read again, closed against the volumes.
    {
        auto j = abrePercurso(kTelaCarregamentoPercurso);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        d.digita(QStringLiteral("edttransportadora"), QString::number(kMotoristaPercurso));
        d.digita(QStringLiteral("edtnome_motorista"), QStringLiteral("JOAO DA ESTRADA"));
        for (int n : {1, 2}) {
            lePercurso(d, "dbit_controle_carregamento",
                       QString::fromStdString(chave_nfe_recebimento(n)));
        }
        // Another order than at the receipt: the loading must accept the labels however they come,
        // and the query below sorts them by invoice and volume.
        for (const auto& [n, v] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{1, 1}}) {
            lePercurso(d, "dbit_controle_carregamento_produto", etiquetaPercurso(n, v));
        }
        EXPECT_EQ(mensagens(), QStringList());
        // Two volumes of 4561 and one of 4562.
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_volumes")), QStringLiteral("3"));
        // Close it? The success message. Print it? No.
        gravaPercurso(d, {true, true, false});
        const QStringList m = mensagens();
        EXPECT_EQ(m.value(0), QStringLiteral("Confirmação: Deseja fechar o carregamento?"));
        // The text before this ending is not compared, as the number of the loading is not read
        // from the window.
        EXPECT_TRUE(m.value(1).endsWith(QStringLiteral(" gravado com sucesso.")))
            << m.join(QLatin1Char('\n')).toStdString();
    }
    // NUMERO_NOTA_COMPRA holds the entry numbers 1 and 2 in this item table, whereas the volume
    // table checked next holds 4561 and 4562 under the same column name.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT C.STATUS, C.NOME_MOTORISTA, I.NUMERO_NOTA_COMPRA, I.STATUS FROM "
                  "MOV_CONTROLE_CARREGAMENTO C JOIN MOV_IT_CONTROLE_CARREGAMENTO I ON I.EMPRESA = "
                  "C.EMPRESA AND I.NUMERO = C.NUMERO ORDER BY I.SEQ")),
              (QStringList{"Carregamento|JOAO DA ESTRADA|1|Carregamento",
                           "Carregamento|JOAO DA ESTRADA|2|Carregamento"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_NOTA_COMPRA, VOLUME FROM "
                                    "MOV_IT_CONTROLE_CARREG_PROD ORDER BY NUMERO_NOTA_COMPRA, "
                                    "VOLUME")),
              (QStringList{"4561|1", "4561|2", "4562|1"}));

    // 5. The delivery control: both loaded invoices selected and "Entregue".
    {
        auto j = abrePercurso(kTelaEntregaPercurso);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        d.clica(QStringLiteral("rbtipo_filtro_1"));
        EXPECT_EQ(textosColuna(d.controle<QTableView>(QStringLiteral("dbnotas")), 0),
                  (QStringList{"4561", "4562"}));
        // F7 selects the listed invoices. Its messages are thrown away so that the later check
        // sees just the status question.
        messages().answers = {true};
        d.tecla(Qt::Key_F7);
        mensagens();
        auto* entregue = j->findChild<QAction*>(QStringLiteral("mnistatus_2"));
        ASSERT_NE(entregue, nullptr);
        // Triggering a disabled action does nothing, so without this check a wrong selection would
        // show up later as missing messages.
        ASSERT_TRUE(entregue->isEnabled());
        messages().answers = {true};
        EXPECT_EQ(comJanelas([&] { entregue->trigger(); }), QStringList());
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Confirmação: Deseja realmente definir o status das "
                                             "notas fiscais selecionadas para \"Entregue\"?")});
        // With the new status both invoices leave the list under the same filter.
        EXPECT_EQ(textosColuna(d.controle<QTableView>(QStringLiteral("dbnotas")), 0),
                  QStringList());
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS_ENTREGA FROM MOV_NOTA_FISCAL_COMPRA "
                                    "ORDER BY NUMERO")),
              (QStringList{"1|Entregue", "2|Entregue"}));
    // The change of status also leaves one occurrence per invoice in the delivery history.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_NOTA_COMPRA, OCORRENCIA_TRANSPORTE FROM "
                                    "MOV_IT_NOTA_COMPRA_ENTREGA ORDER BY NUMERO_NOTA_COMPRA")),
              (QStringList{"1|Entregue", "2|Entregue"}));

    // 6. The freight invoice of the payer's CT-e of today, laid out in two monthly instalments.
    double total_condicao = -1;
    {
        auto j = abrePercurso(kTelaFaturasPercurso);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        d.digita(QStringLiteral("edttomador"), QString::number(kTomadorPercurso));
        // The date is typed as bare digits, day first, and the same day at both ends limits the
        // filter to today's CT-e.
        d.digita(QStringLiteral("edtdata_inicial"), hojePercurso("ddMMyyyy"));
        d.digita(QStringLiteral("edtdata_final"), hojePercurso("ddMMyyyy"));
        d.foca(QStringLiteral("btnfiltrar"));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(textosColuna(d.controle<QTableView>(QStringLiteral("dbgconhecimentos")), 0),
                  (QStringList{"1", "2"}));
        // 177.78 plus 58.89, shown with a decimal comma.
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QStringLiteral("236,67"));
        mensagens();
        const QString vencimento =
            QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
        // The script runs while F10 is still being handled, so its references to local variables
        // stay valid. It fills in the first due date and two instalments, generates them and
        // saves.
        const QStringList abertas =
            gravaPercurso(d, {true}, {[&](Driver& c) {
                              // A fatal assertion leaves just this lambda; the test itself goes on
                              // to the checks after it.
                              ASSERT_EQ(c.janela()->objectName(), kTelaCondicaoPercurso);
                              // The total is handed over in a global, so it is copied while the
                              // payment window is open.
                              total_condicao = valor_total_documento;
                              c.digita(QStringLiteral("edtvencimento_a_prazo"), vencimento);
                              c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("2"));
                              c.clica(QStringLiteral("btngerar"));
                              c.clica(QStringLiteral("btngravar"));
                          }});
        EXPECT_EQ(abertas, QStringList{kTelaCondicaoPercurso});
    }
    EXPECT_DOUBLE_EQ(total_condicao, 236.67);
    const QStringList fatura =
        linhas(QStringLiteral("SELECT NUMERO, TOMADOR, STATUS, CAST(TOTAL AS NUMERIC(15,2)) FROM "
                              "MOV_CONHECIMENTO_FATURA"));
    // Required before the first row is split for the invoice number, against which the titles are
    // checked.
    ASSERT_EQ(fatura.size(), 1);
    const QString numero_fatura = fatura[0].section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(fatura[0], numero_fatura + QStringLiteral("|705|Confirmada|236.67"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SERIE_CONHECIMENTO_TRANSPORTE, "
                                    "NUMERO_CONHECIMENTO_TRANSPORTE, CAST(VALOR AS "
                                    "NUMERIC(15,2)) FROM MOV_IT_CONHECIMENTO_FATURA ORDER BY "
                                    "SEQ")),
              (QStringList{"1|1|177.78", "1|2|58.89"}));
    // Two titles of the payer under the invoice's number, each unpaid: its balance its value.
    const QStringList titulos = linhas(
        QStringLiteral("SELECT PARCELA, CAIXA, DOCUMENTO, SERIE, NUMERO, CLIENTE, CAST(VALOR AS "
                       "NUMERIC(15,2)), CAST(SALDO AS NUMERIC(15,2)), VENCIMENTO, REFERENCIA, "
                       "(SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER P WHERE P.EMPRESA = R.EMPRESA "
                       "AND P.CAIXA = R.CAIXA AND P.DOCUMENTO = R.DOCUMENTO AND P.CLIENTE = "
                       "R.CLIENTE AND P.NUMERO = R.NUMERO AND P.SERIE = R.SERIE AND P.PARCELA = "
                       "R.PARCELA) FROM MOV_CONTAS_RECEBER R ORDER BY PARCELA"));
    // Both rows are indexed in the loop below, so a different count must end the test here.
    ASSERT_EQ(titulos.size(), 2) << titulos.join(QLatin1Char('\n')).toStdString();
    const QDate primeiro = QDate::currentDate().addDays(30);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList c = titulos[p].split(QLatin1Char('|'));
        EXPECT_EQ(c.mid(0, 6),
                  (QStringList{QString::number(p + 1), "CT", "CT", "0", numero_fatura, "705"}));
        // Value and balance are compared with each other and not with a fixed amount: 236.67 is
        // 23667 cents, an odd number, so the two instalments cannot be equal.
        EXPECT_EQ(c.value(7), c.value(6));
        // Both due dates are counted from the first one. Adding a month keeps the day, or takes
        // the last day of a shorter month, so January 31 is followed by the end of February.
        EXPECT_EQ(c.value(8), primeiro.addMonths(p).toString(Qt::ISODate));
        EXPECT_TRUE(c.value(9).startsWith(QStringLiteral("GERAÇÃO DE FATURA Nº ") + numero_fatura))
            << c.value(9).toStdString();
        // The last column counts the payment rows of the title, which must be none.
        EXPECT_EQ(c.value(10), QStringLiteral("0"));
    }

    // To the cent: the CT-e totals, the invoice's total and its lines, the titles' values and
    // balances, summed in cents.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT (SELECT SUM(CAST(TOTAL * 100 AS BIGINT)) FROM "
                  "MOV_CONHECIMENTO_TRANSPORTE), (SELECT SUM(CAST(TOTAL * 100 AS BIGINT)) FROM "
                  "MOV_CONHECIMENTO_FATURA), (SELECT SUM(CAST(VALOR * 100 AS BIGINT)) FROM "
                  "MOV_IT_CONHECIMENTO_FATURA), (SELECT SUM(CAST(VALOR * 100 AS BIGINT)) FROM "
                  "MOV_CONTAS_RECEBER), (SELECT SUM(CAST(SALDO * 100 AS BIGINT)) FROM "
                  "MOV_CONTAS_RECEBER) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("23667|23667|23667|23667|23667")});
}

}  // namespace
}  // namespace zx::test
