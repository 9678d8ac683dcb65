// Finishing on the payment screen with F12 where TEF, the vouchers and the loyalty card take
// part: a cheque checked through the Cielo manager, the store-credit and agreement vouchers with
// the customer's cheques, the roads of the card voucher after the coupon closed, a card sold
// through the Cappta client, and the loyalty points and redemption of an identified card.
// The printer simulator's journal, the manager's ledger, the Cappta client's ledger and the till
// database are read back; after every case each title's balance equals its postings.
#include "pos/cappta_teste.h"
#include "pos/finalizacao_cupom_teste.h"
#include "pos/tef/cappta/ufuncoes_cappta.h"
#include "support/consultas.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace zx::test {
namespace finalizacao_cupom_tef_teste {

using namespace finalizacao_cupom_teste;

// The messages below are matched as substrings of the captured boxes, so the odd spacing and the
// two carriage returns of the second one count: a text that differs by one space is no longer
// found, and the number of boxes compared in the voucher test falls to zero.
const QString kFtReter = QStringLiteral("Transação não Efetuada. Favor Reter o Cupom.");
const QString kFtInativo = QStringLiteral("  Gerenciador padrão NÃO está ativo!   \r\r");
const QString kFtVinculado = QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD");
const QString kFtRelatorio = QStringLiteral("Bematech_FI_RelatorioGerencial");

// The coupon rows of the till: the coupon first, then its linked documents, with the COO counted
// from the coupon's, the status and a linked document's observation.
QStringList documentosCupom(db::Connection& caixa) {
    // The join has no condition tying the linked rows to their coupon, so it relies on the table
    // holding exactly one 'RV' row; a second one would double the result. With a coupon numbered
    // 120 and a voucher numbered 121 the rows read "RV|0|Faturado|" and "CC|1|Faturado|REF. ...".
    // The coupon's own observation is blanked, which leaves its row ending in a bare bar.
    return linhas_consulta(
        caixa,
        QStringLiteral("SELECT D.TIPO_DOCUMENTO, D.NUMERO_CUPOM_FISCAL - C.NUMERO_CUPOM_FISCAL, "
                       "D.STATUS, IIF(D.TIPO_DOCUMENTO = 'RV', '', COALESCE(D.OBSERVACAO, '')) "
                       "FROM MOV_CUPOM_FISCAL D "
                       "JOIN MOV_CUPOM_FISCAL C ON C.TIPO_DOCUMENTO = 'RV' "
                       "ORDER BY D.NUMERO"));
}

// Builds the observation expected on a linked document from the number the coupon really got, so
// no test depends on where the printer's counter stands. With no 'RV' row, value(0) gives an empty
// string and the bare prefix comes back, which then shows up as a plain mismatch in the
// comparison.
QString referenciaCupom(db::Connection& caixa) {
    return QStringLiteral("REF. CUPOM FISCAL Nº ") +
           linhas_consulta(caixa, QStringLiteral("SELECT TRIM(NUMERO_CUPOM_FISCAL) FROM "
                                                 "MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'RV'"))
               .value(0);
}

// ---- A cheque checked through the Cielo manager ---------------------------------------------

class FinalizacaoChequeTefTest : public FinalizacaoCupomTefTest {
protected:
    // Adds the cheque form, the bank and city the dialog refers to, and the customer to what the
    // base fixture prepares. The codes 237 and 10 are the ones typed later by cheque(), so both
    // places have to change together.
    void SetUp() override {
        FinalizacaoCupomTefTest::SetUp();
        for (const char* s : {
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 3, 'CHEQUE', '1')",
                 "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (237, 'BRADESCO')",
                 "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', "
                 "'SP', 1058)",
             }) {
            executaCaixa(s);
        }
        // The customer goes in through both executaCaixa and executa, while the bank and the city
        // above go in through executaCaixa alone. Running the same text twice keeps the two copies
        // of the customer identical.
        for (const char* s : {
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, BAIRRO, TIPO_CLIENTE) "
                 "VALUES (10, 'CLIENTE DEZ', 'RUA A', 'CENTRO', '2')",
             }) {
            executaCaixa(s);
            executa(s);
        }
        defineEmpresa(QStringLiteral("USA_CONSULTA_CHEQUE_TEF"), QStringLiteral("2"));
        defineEmpresa(QStringLiteral("CONSULTA_HISTORICO_CLIENTE"), QStringLiteral("1"));
        defineEmpresa(QStringLiteral("IDENTIFICA_VENDEDOR_ECF"), QStringLiteral("1"));
        // This global picks the customer of the coupons opened afterwards; it must match the
        // CADASTRO inserted above, and the agreement test later links this same customer to a
        // company.
        cliente_selecionado = 10;
    }
    // The text has no separators because it serves twice: it is typed in the due date field and
    // compared as it stands with field 008-000 of the request. On 5 March 2026 it would be
    // "15032026".
    static QString vencimentoCheque() {
        return QDate::currentDate().addDays(10).toString(QStringLiteral("ddMMyyyy"));
    }
    // The cheque dialog: Jose da Silva's cheque of that amount due in ten days, from the bank,
    // agency, account and cheque typed (with their check digits), then "Gravar".
    static std::function<void(Driver&)> cheque(
        const QString& valor,
        std::vector<std::pair<const char*, const char*>> banco = {
            {"edtbanco", "237"}, {"edtagencia", "12"}, {"edtconta", "77"}, {"edtcheque", "55"}}) {
        // Both parameters are captured by value since the returned function runs later, when the
        // dialog is open and the arguments of this call are gone. The default bank data has no
        // check digits; a test that needs them passes the whole list, as nothing is merged with
        // the default.
        return [valor, banco](Driver& s) {
            const std::pair<const char*, QString> titular[] = {
                {"edtnome", QStringLiteral("JOSE DA SILVA")},
                {"edtcidade", QStringLiteral("10")},
                {"edtcnpj_cpf", QStringLiteral("529.982.247-25")},
                {"edtvencimento", vencimentoCheque()},
                {"edtvalor", valor},
                {"edttitular", QStringLiteral("jose")}};
            // The holder's fields are filled before the bank's and "btngravar" comes last, because
            // the click takes the dialog as it then stands. The CPF is typed with its punctuation,
            // while the request is expected to carry the bare digits 52998224725.
            for (const auto& [nome, texto] : titular) {
                s.digita(QString::fromLatin1(nome), texto);
            }
            for (const auto& [nome, texto] : banco) {
                s.digita(QString::fromLatin1(nome), QString::fromLatin1(texto));
            }
            s.clica(QStringLiteral("btngravar"));
        };
    }
};

// Runs three cheques of 60.00 through F7 and F12 and follows each from the typed fields to the
// manager's request, the printer, the till tables and the manager's ledger. The cases differ in
// the kind of TEF and in whether the approval brings voucher lines, which decides if a 'CC'
// document exists at all.
TEST_F(FinalizacaoChequeTefTest, TheChequeQueryCarriesTheChequeAndIsConfirmedAfterTheCoupon) {
    const QString vencimento = vencimentoCheque();
    // A dedicated manager's cheque: every field at its full length.
    const std::vector<std::pair<const char*, const char*>> kDedicado = {
        {"edtbanco", "0237"},      {"edtagencia", "1234"},   {"edtagencia_digito", "5"},
        {"edtconta", "000012345"}, {"edtconta_digito", "6"}, {"edtcheque", "000055"},
        {"edtcheque_digito", "4"}};
    // One way of putting the same cheque through the manager. An empty string in campos stands for
    // a field that must be absent from the request, not for one sent blank; a field left out of
    // the map is not checked, as in the third case, which looks at two fields.
    struct Caso {
        const char* nome;
        const char* tipo;
        // What the operator types: bank, agency and digit, account and digit, cheque and digit.
        std::vector<std::pair<const char*, const char*>> cheque;
        QJsonArray linhas;  // the voucher lines of the approval; none: no voucher
        // The request's cheque fields (033 to 039); absent ones must not be sent.
        std::map<QString, QString> campos;
        QStringList documentos;  // "kind|COO after the coupon|status"
    } casos[] = {
        {"dial-up: the fields as typed, no check digits, its voucher printed",
         "TEF Discado",
         {{"edtbanco", "237"},
          {"edtagencia", "12"},
          {"edtagencia_digito", "3"},
          {"edtconta", "77"},
          {"edtconta_digito", "8"},
          {"edtcheque", "55"},
          {"edtcheque_digito", "4"}},
         {"CONSULTA DE CHEQUE", "CHEQUE OK"},
         {{"033-000", "237"},
          {"034-000", "12"},
          {"035-000", ""},
          {"036-000", "77"},
          {"037-000", ""},
          {"038-000", "55"},
          {"039-000", ""}},
         {"RV|0|Faturado", "CC|1|Faturado"}},
        {"dedicated: bank and cheque padded, every check digit, its voucher printed",
         "TEF Dedicado",
         kDedicado,
         {"CONSULTA DE CHEQUE", "CHEQUE OK"},
         {{"033-000", "0237"},
          {"034-000", "1234"},
          {"035-000", "5"},
          {"036-000", "000012345"},
          {"037-000", "6"},
          {"038-000", "000055"},
          {"039-000", "4"}},
         {"RV|0|Faturado", "CC|1|Faturado"}},
        {"dedicated without voucher lines: confirmed at once, nothing printed",
         "TEF Dedicado",
         kDedicado,
         {},
         {{"033-000", "0237"}, {"038-000", "000055"}},
         {"RV|0|Faturado"}},
    };
    // The manager's responder is shared by the three cases, so its lists grow from one to the next
    // and are read from an offset. The printer's journal is read without one: the last case
    // expects no linked voucher call although the two before it made one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        defineTipoTef(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        QJsonObject aprovada{{"tipo", "aprovada"}, {"mensagem", "CHEQUE OK"}};
        // The key is left out altogether when there are no lines, so the approval carries no
        // voucher entry instead of an empty one.
        if (!c.linhas.isEmpty()) {
            aprovada[QStringLiteral("linhas")] = c.linhas;
        }
        responder_->acrescenta("CHQ", aprovada);
        // Both counts are taken before the coupon starts; mid() later drops that many entries,
        // leaving the request and the transaction of this case. In the second case, for instance,
        // one earlier cheque is skipped.
        const int requisicoes_antes = static_cast<int>(responder_->requisicoes("CHQ").size());
        const int antes = static_cast<int>(responder_->transacoes().size());
        novoCupom({{"CANETA", "Produto", 60, 1}});
        QStringList abertas;
        // finaliza() hands the open payment screen to these steps and returns whether it is still
        // open afterwards, so false means the sale was finished. The cheque has to be taken with
        // key 3 before F7, which works on a cheque already entered.
        const bool aberta = finaliza([&](Driver& d) {
            abertas =
                comJanelas([&] { d.tecla(Qt::Key_3); }, {cheque(QStringLiteral("60"), c.cheque)});
            // F7 puts the cheque through the manager.
            d.tecla(Qt::Key_F7);
        });
        // comJanelas() returns the names of the windows that opened, so this proves the TEF
        // variant of the cheque dialog came up, and that it came up once.
        EXPECT_EQ(abertas,
                  QStringList{QStringLiteral("frmmov_cupom_fiscal_forma_pagamento_cheque_tef")});
        EXPECT_FALSE(aberta) << caixas().join(QLatin1Char('|')).toStdString();

        // The query request: the amount, the holder's document and person kind, the due date and
        // the cheque as this kind of TEF sends it.
        const QList<QJsonObject> pedidos = responder_->requisicoes("CHQ").mid(requisicoes_antes);
        // An assertion that ends the test here, since the next line indexes the first element and
        // would read outside an empty list.
        ASSERT_EQ(pedidos.size(), 1);
        const QJsonObject campos = pedidos[0].value(QStringLiteral("campos")).toObject();
        // Amounts travel in cents without a separator: 60.00 becomes "6000".
        EXPECT_EQ(campos.value("003-000").toString(), QStringLiteral("6000"));
        EXPECT_EQ(campos.value("006-000").toString(), QStringLiteral("F"));
        EXPECT_EQ(campos.value("007-000").toString(), QStringLiteral("52998224725"));
        EXPECT_EQ(campos.value("008-000").toString(), vencimento);
        // Absence is tested with contains(), because toString() on a missing key also gives an
        // empty string and would hide a field that was sent blank. For the dial-up case this shows
        // that digits 3, 8 and 4 were typed and yet fields 035, 037 and 039 were not sent.
        for (const auto& [campo, valor] : c.campos) {
            if (valor.isEmpty()) {
                EXPECT_FALSE(campos.contains(campo)) << campo.toStdString();
            } else {
                EXPECT_EQ(campos.value(campo).toString(), valor) << campo.toStdString();
            }
        }
        // The cheque goes to the printer as itself; its voucher carries the cheque's amount.
        EXPECT_EQ(QJsonDocument(argumentos(kFinPaga)).toJson(QJsonDocument::Compact),
                  QByteArray(R"(["CHEQUE","6000","1",""])"));
        if (c.linhas.isEmpty()) {
            EXPECT_TRUE(simulador().chamadas(kFtVinculado).isEmpty());
        } else {
            const QJsonArray v = argumentos(kFtVinculado);
            EXPECT_EQ(v.at(0).toString().trimmed(), QStringLiteral("CHEQUE"));
            EXPECT_EQ(v.at(1).toString(), QStringLiteral("6000"));
        }
        QStringList documentos;
        // Keeps the first three of the four parts, so "CC|1|Faturado|REF. ..." is compared as
        // "CC|1|Faturado". The observation is checked in other tests of these vouchers.
        for (const QString& d : documentosCupom(dm_frente_caixa->Firebird)) {
            documentos << d.section(QLatin1Char('|'), 0, 2);
        }
        EXPECT_EQ(documentos, c.documentos);
        // The cheque recorded with its title and settlement, the payment row of the form.
        EXPECT_EQ(linhasCaixa("SELECT BANCO, TRIM(NUMERO_CHEQUE), CAST(VALOR AS NUMERIC(15,2)), "
                              "STATUS FROM MOV_CHEQUE_RECEBIDO"),
                  QStringList{QStringLiteral("237|55|60.00|Pendente")});
        EXPECT_EQ(linhasCaixa("SELECT CONDICAO_PAGAMENTO, CAST(VALOR AS NUMERIC(15,2)) FROM "
                              "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                  QStringList{QStringLiteral("3|60.00")});
        // Confirmed once, after the coupon was recorded.
        const QList<QJsonObject> transacoes = responder_->transacoes().mid(antes);
        // Exactly one transaction may have been added; the checks after it read its first element.
        // A count of one in "confirmacoes" also rules out a second confirmation of the same query.
        ASSERT_EQ(transacoes.size(), 1);
        EXPECT_EQ(transacoes[0].value(QStringLiteral("operacao")).toString(),
                  QStringLiteral("CHQ"));
        EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
                  QStringLiteral("confirmada"));
        EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
        // The file that marks a pending transaction must be gone once the manager has been told,
        // or the next sale would find something still to settle.
        EXPECT_FALSE(QFile::exists(QDir(pasta("trabalho")).filePath(kArquivoPendenteTef)));
        confereSaldos();
        // The next case expects a single row in this table, so the cheque goes before it starts.
        // The balance check comes earlier because it needs the records of this sale still in
        // place.
        executaCaixa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        limpa();
    }
}

// The declined query must stop the finishing ahead of the printer and the till records. The test
// drives the screen itself instead of using finaliza(), because it has to look at the buttons
// between F12 and the closing of the screen.
TEST_F(FinalizacaoChequeTefTest, AChequeTheManagerDeclinesLeavesTheCouponOpenToBePaidAgain) {
    defineTipoTef(QStringLiteral("TEF Discado"));
    responder_->acrescenta("CHQ",
                           QJsonObject{{"tipo", "negada"}, {"mensagem", "CHEQUE SEM FUNDOS"}});
    novoCupom({{"CANETA", "Produto", 60, 1}});
    bool aberta = false;
    QStringList habilitados;
    // Two levels of windows: the outer call runs totaliza_cupom() and handles the payment screen,
    // and the inner one presses key 3 and handles the cheque dialog opened over it. The outer
    // steps go on once the dialog has closed.
    comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                   comJanelas([&] { d.tecla(Qt::Key_3); }, {cheque(QStringLiteral("60"))});
                   d.tecla(Qt::Key_F7);
                   d.tecla(Qt::Key_F12);
                   aberta = d.janela()->isVisible();
                   // Four buttons are looked up and the names of the enabled ones collected, so a
                   // size of 4 further down means that none stayed locked after the refusal; the
                   // collected names tell which one is missing when it fails.
                   for (const char* b : {"lbldinheiro", "lblcheque", "lblfinalizar", "lblvoltar"}) {
                       if (d.habilitado(QString::fromLatin1(b))) {
                           habilitados << QString::fromLatin1(b);
                       }
                   }
                   // Escape leaves the screen so that totaliza_cupom() can return. It is pressed
                   // only while the window is visible, since after a finished sale there would be
                   // no screen to receive it.
                   if (aberta) {
                       d.tecla(Qt::Key_Escape);
                   }
               }});
    // Declined before the printer was asked to close: the operator may take another payment.
    EXPECT_TRUE(aberta);
    EXPECT_EQ(habilitados.size(), 4) << habilitados.join(' ').toStdString();
    // F7 and F12 were both pressed, yet one request is allowed: finishing must not send the
    // declined cheque to the manager a second time.
    EXPECT_EQ(responder_->requisicoes("CHQ").size(), 1);
    EXPECT_TRUE(fechamento().isEmpty()) << fechamento().join(' ').toStdString();
    EXPECT_TRUE(responder_->transacoes().isEmpty());
    EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("Aberto")});
    // RDB$DATABASE is the Firebird system table with a single row, which lets two independent
    // counts come back together as "0|0".
    EXPECT_EQ(linhasCaixa("SELECT (SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO), (SELECT COUNT(*) "
                          "FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO) FROM RDB$DATABASE"),
              QStringList{QStringLiteral("0|0")});
    confereSaldos();
}

// The store-credit and agreement vouchers and the customer's cheques follow the company's
// setting: each voucher a management report of its own recorded after the coupon, the cheques
// offered whatever became of the vouchers. The cheque is taken but not checked through TEF.
TEST_F(FinalizacaoChequeTefTest,
       StoreCreditAndAgreementVouchersFollowTheSettingAndChequesAreOffered) {
    // A coupon of 100.00 is split into 40 store credit, 30 agreement and 30 cheque, and closed
    // under each value of the setting. The two texts are used both to pick the questions out of
    // the captured boxes and as the expected list.
    const QString kVoucher = QStringLiteral("Desejas Imprimir o Comprovante Não Fiscal ?");
    const QString kCheques = QStringLiteral("Desejas Imprimir o(s) Cheque(s) do Cliente ?");
    for (const char* s : {
             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
             "VALUES (1, 2, 'CREDIARIO', '1')",
             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
             "VALUES (1, 8, 'CONVENIO', '1')",
             "UPDATE CAD_FRENTE_CAIXA SET TIPO_CREDIARIO_CUPOM_FISCAL = 'Parcela Única', "
             "IMPRIME_CHEQUE_FRENTE_CAIXA = '2', MARCA_MODELO_IMPRESSORA_CHEQUE = 'BEMATECH "
             "MP-6000 TH FI', PORTA_IMPRESSORA_CHEQUE = 'COM1'",
         }) {
        executaCaixa(s);
    }
    // Company 20 must exist before customer 10 is pointed at it. Its code comes back in the
    // agreement title's CONVENIO column, and its name is looked for in the printed report. Both
    // statements run on the two databases, as for the customer itself.
    for (const char* s : {
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CON_DIA_FECHAMENTO_CONVENIO) "
             "VALUES (20, 'EMPRESA CONVENIADA', '1', 10)",
             "UPDATE CAD_PESSOA SET CLI_CONVENIO = 20 WHERE CADASTRO = 10",
         }) {
        executaCaixa(s);
        executa(s);
    }
    defineTipoTef(QStringLiteral("TEF Discado"));
    // One value of the setting with the operator's answers. With "1" the voucher question takes
    // the first answer and the cheque question the second; with "2" and "0" the voucher question
    // is not asked, so the single answer goes to the cheques. In the first case {false, true} thus
    // gives no report and one printed cheque.
    struct Caso {
        const char* opcao;           // IMPRIME_COMPROVANTE_NAO_FISCAL
        std::deque<bool> respostas;  // the voucher question (when asked), then the cheques
        QStringList perguntas;
        int relatorios;
        int cheques;  // cheques printed
    } casos[] = {
        {"1", {false, true}, {kVoucher, kCheques}, 0, 1},
        {"1", {true, false}, {kVoucher, kCheques}, 2, 0},
        {"2", {true}, {kCheques}, 2, 1},
        {"0", {false}, {kCheques}, 0, 0},
    };
    for (const Caso& c : casos) {
        // The first answer is part of the label because the value "1" appears twice; without it
        // both cases would fail under the same name.
        SCOPED_TRACE(std::string(c.opcao) + (c.respostas.front() ? " Sim" : " Não"));
        defineEmpresa(QStringLiteral("IMPRIME_COMPROVANTE_NAO_FISCAL"),
                      QString::fromLatin1(c.opcao));
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        // Read before the coupon so the report counters can be compared as distances: if it stands
        // at 7, the two reports must carry 8 and 9, which the query returns as 1 and 2.
        const int crg = simulador().estado().value(QStringLiteral("crg")).toInt();
        novoCupom({{"CANETA", "Produto", 100, 1}});
        caixas();
        // The three payments add up to the full 100.00, which lets the sale finish without change.
        // The answers are set last, after the dialogs have closed, so they are still there for the
        // questions asked while finishing.
        const bool aberta = finaliza([&](Driver& d) {
            comJanelas([&] { d.tecla(Qt::Key_2); }, {dinheiro(QStringLiteral("40"))});
            comJanelas([&] { d.tecla(Qt::Key_8); }, {dinheiro(QStringLiteral("30"))});
            comJanelas([&] { d.tecla(Qt::Key_3); }, {cheque(QStringLiteral("30"))});
            messages().answers = c.respostas;
        });
        EXPECT_FALSE(aberta);
        QStringList perguntas;
        // Other boxes may appear too, so those without either text are passed over. section() then
        // drops what precedes the first ": ", leaving the bare question; the order of appearance
        // is kept and compared, vouchers before cheques.
        for (const QString& m : caixas()) {
            if (m.contains(kVoucher) || m.contains(kCheques)) {
                perguntas << m.section(QStringLiteral(": "), 1);
            }
        }
        EXPECT_EQ(perguntas, c.perguntas);
        QStringList esperados{QStringLiteral("RV|0|Faturado|")};
        // The plus binds tighter than the stream operator, so each turn appends one joined string.
        // With two reports the list ends in "RG|1|Faturado|REF. ..." and "RG|2|Faturado|REF. ...",
        // one coupon number apart; with none, the coupon stands alone.
        for (int i = 1; i <= c.relatorios; ++i) {
            esperados << QStringLiteral("RG|%1|Faturado|").arg(i) +
                             referenciaCupom(dm_frente_caixa->Firebird);
        }
        EXPECT_EQ(documentosCupom(dm_frente_caixa->Firebird), esperados);
        if (c.relatorios == 2) {
            // Each report with its own counters: the day's next two management reports.
            EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT CONTADOR_RELATORIO_GERENCIAL - %1, "
                                                 "IIF(CONTADOR_OPERACAO_NAO_FISCAL > 0, 'GNF', "
                                                 "'-') FROM MOV_CUPOM_FISCAL WHERE "
                                                 "TIPO_DOCUMENTO = 'RG' ORDER BY NUMERO")
                                      .arg(crg)),
                      (QStringList{QStringLiteral("1|GNF"), QStringLiteral("2|GNF")}));
            QString impresso;
            // The texts of all reports are joined before searching, so the check does not depend
            // on which of the two was printed first.
            for (const QJsonObject& r : simulador().chamadas(kFtRelatorio)) {
                impresso += r.value(QStringLiteral("args")).toArray().at(0).toString();
            }
            for (const char* trecho : {"10 - JOSE DA SILVA", "EMPRESA CONVENIADA"}) {
                EXPECT_TRUE(impresso.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                                          << impresso.toStdString();
            }
        }
        EXPECT_EQ(simulador().chamadas(QStringLiteral("Bematech_FI_ImprimeChequeMFD")).size(),
                  c.cheques);
        // The store-credit and agreement titles open, the cheque's settled with its cheque.
        EXPECT_EQ(linhasCaixa("SELECT CAST(VALOR AS NUMERIC(15,2)), CAST(SALDO AS NUMERIC(15,2)), "
                              "COALESCE(CONVENIO, 0) FROM MOV_CONTAS_RECEBER ORDER BY PARCELA"),
                  (QStringList{QStringLiteral("30.00|0.00|0"), QStringLiteral("40.00|40.00|0"),
                               QStringLiteral("30.00|30.00|20")}));
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO"),
                  QStringList{QStringLiteral("1")});
        // F7 was not pressed, so taking a cheque by itself must leave the manager's ledger empty.
        EXPECT_TRUE(responder_->transacoes().isEmpty());
        confereSaldos();
        executaCaixa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        limpa();
    }
}

// ---- The TEF voucher after the coupon closed --------------------------------------------------

TEST_F(FinalizacaoCupomTefTest,
       TheCardVoucherIsPrintedAgainOrWaitsForTheManagerBeforeItsConfirmation) {
    // What goes wrong after the coupon has closed, and what must remain of the sale. In the first
    // case the printer falls silent once the linked voucher has taken its number, so that 'CC' row
    // stays at +1 and the second printing appears as an 'RG' at +2. The third case refuses the
    // retry, which is the one road that undoes the card.
    struct Caso {
        const char* nome;
        QStringList falhas;          // printer functions that stop answering once each
        std::deque<bool> respostas;  // to the printer's retry question
        // Activity checks the manager leaves unanswered after the voucher, each told to the
        // operator with "Gerenciador padrão NÃO está ativo!".
        int inativo;
        QStringList documentos;  // "kind|COO after the coupon|status"
        // Not printed and not tried again: the coupon just closed is cancelled, without its
        // payment rows and titles, and the card undone.
        bool retido = false;
    } casos[] = {
        {"printed again as a management report after its COO was read",
         {QStringLiteral("Bematech_FI_ContadorComprovantesCreditoMFD")},
         {true},
         0,
         {"RV|0|Faturado", "CC|1|Faturado", "RG|2|Faturado"}},
        {"the manager silent twice after the voucher: asked for until it answers",
         {},
         {},
         2,
         {"RV|0|Faturado", "CC|1|Faturado"}},
        {"a voucher that cannot be printed and is not tried again",
         {QStringLiteral("Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF")},
         {false},
         0,
         // The voucher the printer opened keeps its own row.
         {"RV|0|Cancelado", "CC|1|Faturado"},
         true},
    };
    defineTipoTef(QStringLiteral("TEF Discado"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        // The approval is for the same 123,45 typed in the card dialog and charged on the coupon,
        // written in cents for the manager.
        responder_->acrescenta("CRT",
                               QJsonObject{{"tipo", "aprovada"},
                                           {"linhas", QJsonArray{"VIA CLIENTE", "VALOR 123,45"}},
                                           {"valor", "12345"}});
        const int antes = static_cast<int>(responder_->transacoes().size());
        novoCupom({{"CANETA", "Produto", 123.45, 1}});
        caixas();
        const bool aberta = finaliza([&](Driver& d) {
            comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("123,45"))});
            // The manager's answer to the activity check before the request, then its silences
            // once the voucher is out.
            responder_->acrescenta("ATV", QJsonObject{{"tipo", "ativo"}});
            for (int i = 0; i < c.inativo; ++i) {
                responder_->acrescenta("ATV", QJsonObject{{"tipo", "sem_resposta"}});
            }
            // Each function fails a single time, so a retry finds the printer answering again. The
            // faults are set at this late point so that opening the coupon and selling the item
            // cannot use them up.
            for (const QString& f : c.falhas) {
                simulador().falha(QJsonObject{{"funcao", f}, {"vezes", 1}, {"sem_resposta", true}});
            }
            messages().answers = c.respostas;
        });
        EXPECT_FALSE(aberta);
        const QStringList vistas = caixas();
        // filter() keeps the boxes containing the text, so these are counts of appearances: the
        // warning to keep the coupon shows once when the card is given up, and the inactive
        // manager is reported once for each silence, twice in the second case.
        EXPECT_EQ(vistas.filter(kFtReter).size(), c.retido ? 1 : 0)
            << vistas.join('\n').toStdString();
        EXPECT_EQ(vistas.filter(kFtInativo).size(), c.inativo) << vistas.join('\n').toStdString();
        QStringList documentos;
        for (const QString& d : documentosCupom(dm_frente_caixa->Firebird)) {
            documentos << d.section(QLatin1Char('|'), 0, 2);
            // Every linked document names the coupon it belongs to.
            if (!d.startsWith(QLatin1String("RV|"))) {
                // The part from the third bar onward is the observation; it must name the number
                // of this very coupon, also for the voucher row that outlives a cancelled one.
                EXPECT_EQ(d.section(QLatin1Char('|'), 3),
                          referenciaCupom(dm_frente_caixa->Firebird));
            }
        }
        EXPECT_EQ(documentos, c.documentos);
        const QList<QJsonObject> transacoes = responder_->transacoes().mid(antes);
        ASSERT_EQ(transacoes.size(), 1);
        // Confirmed once, after the voucher; or undone with the coupon.
        EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
                  c.retido ? QStringLiteral("desfeita") : QStringLiteral("confirmada"));
        EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), c.retido ? 0 : 1);
        // The customer's settled title and the card operator's open one; none once cancelled.
        EXPECT_EQ(linhasCaixa("SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER), (SELECT COUNT(*) "
                              "FROM MOV_IT_CONTAS_RECEBER), (SELECT COUNT(*) FROM "
                              "MOV_CUPOM_FISCAL_CONDICAO_PAGTO) FROM RDB$DATABASE"),
                  QStringList{c.retido ? QStringLiteral("0|0|0") : QStringLiteral("2|1|1")});
        // The drawer opened once the coupon was recorded, whatever became of the voucher.
        EXPECT_TRUE(funcoes().contains(kFinGaveta));
        confereSaldos();
        limpa();
        // An empty scenario drops answers still queued, so an unused silence or approval cannot
        // reach the next case and shift its sequence.
        responder_->cenario(QJsonObject{});
    }
}

// ---- A card through the Cappta client ----------------------------------------------------------

class FinalizacaoCapptaTest : public FinalizacaoCupomTelaTest {
protected:
    // Prepares a till that takes cards through the simulated Cappta client. The working folder,
    // the clock and the transaction are globals, so what is set here has its counterpart in
    // TearDown(), and a new setting of that kind needs one too.
    void SetUp() override {
        FinalizacaoCupomTelaTest::SetUp();
        ASSERT_TRUE(trabalho_.isValid());
        diretorio_trabalho_tef = trabalho_.path();
        // define_relogio_tef() installs the test clock and hands back the one in use, which is
        // kept so TearDown() can put it back for the tests that follow.
        relogio_anterior_ = define_relogio_tef(std::make_unique<RelogioTefTeste>());
        transacao_tef = TransacaoTef{};
        // Any client left loaded is released before the simulator and the ini file are set up, so
        // that the first payment finds the simulator through the settings written here.
        libera_cliente_cappta();
        cappta_ = std::make_unique<SimuladorCappta>(pasta_ + QStringLiteral("/cappta"));
        SimuladorCappta::aponta_ini(arquivo_ini);
        for (const char* s : {
                 "UPDATE CAD_FRENTE_CAIXA SET UTILIZA_TEF = '2', UTILIZA_TEF_CIELO = 1, "
                 "UTILIZA_TEF_CONVCARD = 1, UTILIZA_TEF_CAPPTA = 2, CAPPTA_PDV = 1, "
                 "CAPPTA_CHAVE = 'CHAVE', CAPPTA_TIPO_PARCELAMENTO = 'Loja'",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 4, 'CARTAO CREDITO', '1')",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 5, 'CARTAO DEBITO', '1')",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, "
                 "'CARTAO CREDITO')",
             }) {
            executaCaixa(s);
        }
        defineEmpresa(QStringLiteral("DIGITA_QUANTIDADE_PARCELAS_TEF"), QStringLiteral("2"));
        defineEmpresa(QStringLiteral("FORMA_PAGAMENTO_CARTAO_DEBITO"), QStringLiteral("7"));
    }
    // Runs in the reverse sense of SetUp(): the client is let go while the simulator still exists,
    // then the globals return to their starting values, and the base fixture is closed last.
    void TearDown() override {
        libera_cliente_cappta();
        cappta_.reset();
        forma_pagamento_cappta = 0;
        parcelas_cappta = 1;
        transacao_tef = TransacaoTef{};
        define_relogio_tef(std::move(relogio_anterior_));
        // The temporary folder is deleted when the fixture object is destroyed, which happens
        // after this method; clearing the path keeps later code from using a folder that is gone.
        diretorio_trabalho_tef.clear();
        FinalizacaoCupomTelaTest::TearDown();
    }
    // Reduces the ledger to its event names in the order they were written, so a test can compare
    // the entire history at once: a confirmation missing, repeated or out of place makes the lists
    // differ.
    QStringList eventos() const {
        QStringList r;
        for (const QJsonObject& l : cappta_->razao()) {
            r << l.value(QStringLiteral("evento")).toString();
        }
        return r;
    }

    std::unique_ptr<SimuladorCappta> cappta_;

private:
    QTemporaryDir trabalho_;
    std::unique_ptr<RelogioTef> relogio_anterior_;
};

TEST_F(FinalizacaoCapptaTest, TheCardIsSoldInsideTheWaitPrintedAndConfirmedOrTheScreenStays) {
    // One card sale through the client. parcelas is what the operator types, and parcelas_cliente
    // what the client must receive; 0 there means the debit function, whose instalments are not
    // checked.
    struct Caso {
        const char* nome;
        const char* tipo_tef;
        const char* botao;
        const char* parcelas;  // typed in the card dialog
        bool aprovada;
        const char* chamada;   // the client's payment function
        int parcelas_cliente;  // instalments the client was asked for (credit only)
        QStringList eventos;
    } casos[] = {
        {"credit in two instalments",
         "TEF Discado",
         "btncartao_credito",
         "2",
         true,
         "Cappta_PagamentoCredito",
         2,
         {"aprovada", "confirmada"}},
        {"debit",
         "TEF Discado",
         "btncartao_debito",
         "1",
         true,
         "Cappta_PagamentoDebito",
         0,
         {"aprovada", "confirmada"}},
        {"credit with the company on dedicated TEF",
         "TEF Dedicado",
         "btncartao_credito",
         "1",
         true,
         "Cappta_PagamentoCredito",
         1,
         {"aprovada", "confirmada"}},
        {"declined: nothing of the closing reaches the printer",
         "TEF Discado",
         "btncartao_credito",
         "1",
         false,
         "Cappta_PagamentoCredito",
         1,
         {"recusada"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        defineTipoTef(QString::fromLatin1(c.tipo_tef));
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        // A simulator for each case, because one payment call and the complete event list are
        // compared with no offset. The client is released right after, so the coming sale does not
        // go on with one tied to the previous simulator.
        cappta_ = std::make_unique<SimuladorCappta>(pasta_ + QStringLiteral("/cappta"));
        libera_cliente_cappta();
        // The scripted operation first reports that it is waiting and then gives its outcome, so
        // the till has to go through its waiting loop at least once. Both vouchers carry control
        // number 5551, which is looked for in the till's record further down.
        cappta_->operacao(
            c.aprovada
                ? QJsonArray{SimuladorCappta::aguardando(),
                             SimuladorCappta::aprovada("\"VIA DO CLIENTE\"\r\nCONTROLE= 5551\r\n",
                                                       "\"VIA DA LOJA\"\r\nCONTROLE= 5551\r\n")}
                : QJsonArray{SimuladorCappta::aguardando(),
                             SimuladorCappta::recusada(QStringLiteral("CARTAO VENCIDO"))});
        novoCupom({{"CANETA", "Produto", 123.45, 1}});
        caixas();
        const bool aberta = finaliza([&](Driver& d) {
            // Three windows deep: key 4 opens the card dialog, its credit or debit button opens
            // the one for amount and instalments, and "btnok" there sends the sale. Each level
            // handles the window opened by the level above it.
            comJanelas([&] { d.tecla(Qt::Key_4); }, {[&](Driver& s) {
                           comJanelas(
                               [&] { s.clica(QString::fromLatin1(c.botao)); }, {[&](Driver& k) {
                                   k.digita(QStringLiteral("edtvalor"), QStringLiteral("123,45"));
                                   k.digita(QStringLiteral("edtquantidade_parcelas"),
                                            QString::fromLatin1(c.parcelas));
                                   k.clica(QStringLiteral("btnok"));
                               }});
                       }});
        });
        EXPECT_EQ(aberta, !c.aprovada);
        const QList<QJsonObject> pagamentos = cappta_->chamadas(QString::fromLatin1(c.chamada));
        // On failure the list of functions the client did receive is shown, which tells a credit
        // sale sent as debit from one that was not sent at all.
        ASSERT_EQ(pagamentos.size(), 1) << cappta_->funcoes().join(' ').toStdString();
        const QJsonArray args = pagamentos[0].value(QStringLiteral("args")).toArray();
        EXPECT_DOUBLE_EQ(args.at(0).toDouble(), 123.45);
        if (c.parcelas_cliente > 0) {
            EXPECT_EQ(args.at(1).toObject().value(QStringLiteral("quantidade_parcelas")).toInt(),
                      c.parcelas_cliente);
        }
        EXPECT_EQ(eventos(), c.eventos);
        // The refused case leaves the loop body here, so it has to do its own balance check and
        // cleaning; without limpa() the open coupon would still be there when the next case
        // begins.
        if (!c.aprovada) {
            // Refused before the printer was asked to close: the coupon stays open to be paid.
            EXPECT_TRUE(fechamento().isEmpty()) << fechamento().join(' ').toStdString();
            EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                      QStringList{QStringLiteral("Aberto")});
            confereSaldos();
            limpa();
            continue;
        }
        // The approved amount on the printer, the client's vouchers printed and recorded with the
        // coupon they belong to.
        EXPECT_EQ(QJsonDocument(argumentos(kFinPaga)).toJson(QJsonDocument::Compact),
                  QByteArray(R"(["CARTAO","12345","1",""])"));
        QString impresso;
        // The vouchers may reach the paper as a management report or as a linked voucher. Both
        // functions are read and their texts joined, so the test asks that the two copies were
        // printed and not by which road.
        for (const QString& f :
             {kFtRelatorio, QStringLiteral("Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF")}) {
            for (const QJsonObject& ch : simulador().chamadas(f)) {
                impresso += ch.value(QStringLiteral("args")).toArray().at(0).toString();
            }
        }
        EXPECT_TRUE(impresso.contains(QLatin1String("VIA DO CLIENTE"))) << impresso.toStdString();
        EXPECT_TRUE(impresso.contains(QLatin1String("VIA DA LOJA"))) << impresso.toStdString();
        // A single row is expected, so this also proves that the sale left just one linked
        // document. The 5551 was taken from the text of the voucher, and the long comparisons are
        // reduced to the words 'ref', 'cliente' and 'loja', with a dash for the one that fails.
        EXPECT_EQ(linhasCaixa("SELECT D.STATUS, TRIM(D.CAPPTA_COMPROVANTE_NUM_CTRL), "
                              "IIF(D.CAPPTA_COMPROVANTE_CUPOM_REF = C.NUMERO_CUPOM_FISCAL, 'ref', "
                              "'-'), IIF(D.CAPPTA_COMPROVANTE_CLIENTE CONTAINING 'VIA DO CLIENTE', "
                              "'cliente', '-'), IIF(D.CAPPTA_COMPROVANTE_LOJA CONTAINING 'VIA DA "
                              "LOJA', 'loja', '-') FROM MOV_CUPOM_FISCAL D JOIN MOV_CUPOM_FISCAL C "
                              "ON C.TIPO_DOCUMENTO = 'RV' WHERE D.TIPO_DOCUMENTO <> 'RV'"),
                  QStringList{QStringLiteral("Faturado|5551|ref|cliente|loja")});
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'RV'"),
                  QStringList{QStringLiteral("Faturado")});
        // The payment form follows the button: 4 for credit and 5 for debit, the codes inserted in
        // SetUp(). The button is compared as QLatin1String so that the characters are compared and
        // not the pointers.
        EXPECT_EQ(
            linhasCaixa("SELECT CONDICAO_PAGAMENTO, CAST(VALOR AS NUMERIC(15,2)) FROM "
                        "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
            QStringList{
                QStringLiteral("%1|123.45")
                    .arg(QLatin1String(c.botao) == QLatin1String("btncartao_credito") ? 4 : 5)});
        confereSaldos();
        limpa();
    }
}

// ---- The loyalty card -------------------------------------------------------------------------

class FinalizacaoFidelidadeTest : public FinalizacaoCupomTelaTest {
protected:
    // Gives the till and the server the same customer and sets up a card numbered 500 with its
    // points. Customer 10, card 500 and the opening 50 points are the figures from which the
    // expected results of the test are worked out.
    void SetUp() override {
        FinalizacaoCupomTelaTest::SetUp();
        for (const char* s : {
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, BAIRRO, CNPJ_CPF, "
                 "TIPO_CLIENTE) VALUES (10, 'CLIENTE DEZ', 'RUA A', 'CENTRO', '529.982.247-25', "
                 "'2')",
             }) {
            executaCaixa(s);
            executa(s);
        }
        executaCaixa(
            "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
            "VALUES (1, 2, 'CREDIARIO', '1')");
        executaCaixa("UPDATE CAD_FRENTE_CAIXA SET TIPO_CREDIARIO_CUPOM_FISCAL = 'Parcela Única'");
        // The till reads the server while it syncs: the seller and the payment forms are there
        // too.
        for (const char* s : {
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, "
                 "VEN_COMISSAO) VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2)",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 1, 'DINHEIRO', '1')",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 2, 'CREDIARIO', '1')",
             }) {
            executa(s);
        }
        // The card and 50 points credited to its holder live on the server.
        executa(
            "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, "
            "INATIVO) VALUES (10, 1, 500, 'Nao')");
        // An already settled title of 500.00 at 10 percent, which yields the 50 points. They count
        // as available since the status is 'Creditado'; the test treats 'Bloqueado' points as a
        // separate figure.
        executa(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO, "
            "NUMERO_CARTAO_FIDELIDADE, PERCENTUAL_CARTAO_FIDELIDADE, SALDO_CARTAO_FIDELIDADE, "
            "STATUS_CARTAO_FIDELIDADE) VALUES (1, '007', 'CF', 10, 1, '1', 1, '2026-01-05', "
            "'2026-02-05', 500, 0, 1, 500, 10, 50, 'Creditado')");
        for (const auto& [coluna, valor] : {
                 // The 1.5 is the percentage behind the expected points. With the voucher setting
                 // at "0" the store-credit sale prints no voucher of its own, so the one
                 // management report expected in each case can only be the redemption's.
                 std::pair{"UTILIZA_CARTAO_FIDELIDADE", "2"},
                 std::pair{"PERCENTUAL_CARTAO_FIDELIDADE", "1.5"},
                 std::pair{"USA_DADOS_SINCRONIZADOS_ECF", "2"},
                 std::pair{"IMPRIME_COMPROVANTE_NAO_FISCAL", "0"},
                 std::pair{"CONSULTA_HISTORICO_CLIENTE", "1"},
             }) {
            defineEmpresa(QString::fromLatin1(coluna), QString::fromLatin1(valor));
        }
    }
};

TEST_F(FinalizacaoFidelidadeTest, PointsAndPercentGoToTheCouponAndItsTitlesAndTheRedemptionPrints) {
    // Each case sells 100.00 and redeems 10, leaving 90.00. At 1.5 percent that earns 1.35 points,
    // and the available balance becomes 50 - 10 + 1.35 = 41.35. Paid partly on store credit, 50.00
    // earns 0.75 at once and 40.00 earns 0.60 that stays blocked, so 40.75 is available.
    struct Caso {
        const char* nome;
        // A surcharge of 20 brings the total to 100 - 10 + 20 = 110.00, but the points stop at 1.5
        // percent of the 100.00 sold, that is 1.50. The percentage recorded on the coupon is then
        // lowered to match: 1.50 / 110.00 gives 1.364 percent.
        const char* acrescimo;  // F6 after the redemption; nullptr: none
        const char* dinheiro;
        const char* crediario;  // nullptr: none
        // The coupon: percent, total; each title: value, its points and their status.
        const char* cupom;
        QStringList titulos;
        // The redemption voucher and the coupon's closing message: redeemed, blocked and
        // available points; the closing message also the points of the purchase.
        const char* resgatados;
        const char* bloqueados;
        const char* disponiveis;
        const char* compra;
    } casos[] = {
        {"cash: the company's percent on the whole total",
         nullptr,
         "90",
         nullptr,
         "1.500|90.00|500|2",
         {"90.00|1.35|Creditado"},
         "10,00",
         "0,00",
         "41,35",
         "1,35"},
        {"a surcharge above the redemption: the points never grow with it",
         "20",
         "110",
         nullptr,
         "1.364|110.00|500|2",
         {"110.00|1.50|Creditado"},
         "10,00",
         "0,00",
         "41,50",
         "1,50"},
        {"store credit: its share of the points blocked",
         nullptr,
         "50",
         "40",
         "1.500|90.00|500|2",
         {"50.00|0.75|Creditado", "40.00|0.60|Bloqueado"},
         "10,00",
         "0,60",
         "40,75",
         "1,35"},
    };
    // Each case starts from the same 50 points on the server. The last one expects 40.75, worked
    // out from 50 again, so points earned or redeemed by the previous sales must not carry over.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        // No customer is chosen beforehand, so the name on the voucher and the holder of the
        // points can only come from the card typed at F9.
        cliente_selecionado = 0;
        novoCupom({{"CANETA", "Produto", 100, 1}});
        caixas();
        QStringList abertas;
        // The order matters: the card identifies the holder whose points F10 redeems, the
        // redemption and the surcharge settle the total, and then the payments are typed to match
        // it. Cash of 90 typed before the redemption would fall short of the 100.00 still due.
        const bool aberta = finaliza([&](Driver& d) {
            abertas << comJanelas([&] { d.tecla(Qt::Key_F9); }, {[](Driver& s) {
                                      s.digita(QStringLiteral("edtcliente"), QStringLiteral("500"));
                                      s.clica(QStringLiteral("btnok"));
                                  }});
            abertas << comJanelas([&] { d.tecla(Qt::Key_F10); }, {[](Driver& s) {
                                      s.digita(QStringLiteral("edtvalor_resgate"),
                                               QStringLiteral("10"));
                                      s.clica(QStringLiteral("btnok"));
                                  }});
            if (c.acrescimo) {
                abertas << comJanelas([&] { d.tecla(Qt::Key_F6); },
                                      {dinheiro(QString::fromLatin1(c.acrescimo))});
            }
            abertas << comJanelas([&] { d.tecla(Qt::Key_1); },
                                  {dinheiro(QString::fromLatin1(c.dinheiro))});
            if (c.crediario) {
                abertas << comJanelas([&] { d.tecla(Qt::Key_2); },
                                      {dinheiro(QString::fromLatin1(c.crediario))});
            }
        });
        EXPECT_FALSE(aberta) << caixas().join('|').toStdString() << abertas.join(' ').toStdString();
        // One string holds the percentage in force, the total after redemption and surcharge, the
        // card number and the redemption flag; the percentage is read with three decimals because
        // 1.364 would be lost at two.
        EXPECT_EQ(
            linhasCaixa("SELECT CAST(PERCENTUAL_CARTAO_FIDELIDADE AS NUMERIC(15,3)), "
                        "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)), NUMERO_CARTAO_FIDELIDADE, "
                        "RESGATE_CARTAO_FIDELIDADE FROM MOV_CUPOM_FISCAL WHERE "
                        "TIPO_DOCUMENTO = 'RV'"),
            QStringList{QString::fromLatin1(c.cupom)});
        // The points are stored per title and not once per coupon, so their sum is the purchase's
        // figure: 0.75 + 0.60 = 1.35 in the store-credit case.
        EXPECT_EQ(linhasCaixa("SELECT CAST(VALOR AS NUMERIC(15,2)), CAST(SALDO_CARTAO_FIDELIDADE "
                              "AS NUMERIC(15,2)), STATUS_CARTAO_FIDELIDADE FROM MOV_CONTAS_RECEBER "
                              "ORDER BY PARCELA"),
                  c.titulos);
        // The redemption voucher: one management report with the points, recorded after the
        // coupon with its reference.
        const QList<QJsonObject> relatorios = simulador().chamadas(kFtRelatorio);
        QString impresso;
        for (const QJsonObject& r : relatorios) {
            impresso += r.value(QStringLiteral("args")).toArray().at(0).toString();
        }
        // The labels are padded with dots and the figures with blanks. The dots are escaped to be
        // matched as dots, and any run of white space is accepted before the figure, so a change
        // of column width does not break the check.
        for (const QString& padrao :
             {QStringLiteral("Resgatado\\.\\.:\\s+%1").arg(QLatin1String(c.resgatados)),
              QStringLiteral("Bloqueado\\.:\\s+%1").arg(QLatin1String(c.bloqueados)),
              QStringLiteral("Disponível\\.:\\s+%1").arg(QLatin1String(c.disponiveis)),
              QStringLiteral("Cliente\\.\\.\\.: CLIENTE DEZ")}) {
            EXPECT_TRUE(impresso.contains(QRegularExpression(padrao)))
                << padrao.toStdString() << "\n"
                << impresso.toStdString();
        }
        // The coupon's closing message tells the points in place of the address.
        const QString fechamento = argumentos(kFinFecha).at(0).toString();
        // Two figures per pattern, purchase with redeemed and available with blocked, so their
        // order is checked as well as their values. The white space between them also matches a
        // line break.
        for (const QString& padrao :
             {QStringLiteral("Pontos Compra\\.:\\s+%1\\s+Resgatado\\.\\.:\\s+%2")
                  .arg(QLatin1String(c.compra), QLatin1String(c.resgatados)),
              QStringLiteral("Disponível\\.+:\\s+%1\\s+Bloqueado\\.\\.:\\s+%2")
                  .arg(QLatin1String(c.disponiveis), QLatin1String(c.bloqueados))}) {
            EXPECT_TRUE(fechamento.contains(QRegularExpression(padrao)))
                << padrao.toStdString() << "\n"
                << fechamento.toStdString();
        }
        // The whole list is compared, so a second report or a missing reference to the coupon
        // would fail here. The redemption takes the coupon number right after the sale's.
        EXPECT_EQ(documentosCupom(dm_frente_caixa->Firebird),
                  (QStringList{QStringLiteral("RV|0|Faturado|"),
                               QStringLiteral("RG|1|Faturado|") +
                                   referenciaCupom(dm_frente_caixa->Firebird)}));
        confereSaldos();
        limpa();
    }
}

}  // namespace finalizacao_cupom_tef_teste
}  // namespace zx::test
