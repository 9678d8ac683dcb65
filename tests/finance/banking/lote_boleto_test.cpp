// The boleto batch of one collecting account driven through its window on a real database: the
// remittance file of each bank, named as the bank expects, read by the independent CNAB reader
// and taken by the bank simulator; the batch number per account and per day; the titles that
// may not go (a bank without remittance, a payer the bank would refuse) refused before anything
// is stamped; a failed save leaving no file; and "Estornar" freeing a whole batch.

#include "finance/receivables/fixture_receber.h"

#include "finance/banking/telas_banco.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"
#include "support/espera_alheia.h"
#include "support/scripted_messages.h"

#include <QTimer>
#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <ostream>

namespace zx::test {
namespace {

const QString kTelaLote = QStringLiteral("frmmov_gerar_lote_boleto_bancario");

class LoteBoletoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(pasta_.isValid());
        registra_telas_banco();
        direitos(kTelaLote, true, true, true);
        direitos(QStringLiteral("frmmov_cancelamento_cobranca_boleto_bancario"), true, true, true);
        diretorio_servidor = pasta_.filePath(QStringLiteral("servidor"));
        diretorio_temp = pasta_.filePath(QStringLiteral("Temp"));
        destino_ = pasta_.filePath(QStringLiteral("remessas"));
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9101, 'MARINGA', 'PR')");
        executa("UPDATE CAD_PESSOA SET NOME = 'CLIENTE DOZE', ENDERECO = 'RUA DAS FLORES', NUMERO_ENDERECO = '45', "
                "BAIRRO = 'CENTRO', CEP = '87.010-000', CIDADE = 9101, CNPJ_CPF = '123.456.789-09' "
                "WHERE CADASTRO IN (12, 13)");
        contaBoleto(237);
        mensagens();
    }
    void TearDown() override {
        contador_linhas_impressao = 0;
        conta_selecionada = 0;
        ContasReceberTest::TearDown();
    }

    // Account 2 made a collection account of `banco`; more columns as given ("COL = v, ...").
    void contaBoleto(int banco, const std::string& outras = {}) {
        executa("UPDATE CAD_CONTA SET BANCO = " + std::to_string(banco) +
                ", GERA_BOLETO_BANCARIO = '2', NOME_CEDENTE_BOLETO = 'LOJA MODELO', CNPJ_CPF_BOLETO = '11.222.333/0001-81', "
                "TIPO_PESSOA_BOLETO = 'Jurídica', AGENCIA = '1234', DIGITO_AGENCIA = 5, NUMERO_CONTA = '12345', "
                "DIGITO_NUMERO_CONTA = 6, NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 9, "
                "TIPO_DOCUMENTO_BOLETO = 'DUPLICATA MERCANTIL', DIRETORIO_BOLETO = '" +
                destino_.toStdString() + "' WHERE EMPRESA = 1 AND CADASTRO = 2");
        if (!outras.empty()) {
            executa("UPDATE CAD_CONTA SET " + outras + " WHERE EMPRESA = 1 AND CADASTRO = 2");
        }
    }

    // Instalment `parcela` of invoice 1 with its boleto printed on account 2 under `boleto`, the
    // bank's own number `impresso` in its bars (the running number when not given).
    void boleto(int parcela, int boleto, const char* lote = "NULL", double valor = 100, int cliente = kCliente,
                const QString& impresso = {}) {
        TituloTeste t;
        t.parcela = parcela;
        t.valor = valor;
        t.cliente = cliente;
        t.vencimento = QDate::currentDate().addDays(30);
        titulo(t);
        executa("UPDATE MOV_CONTAS_RECEBER SET CONTA_BOLETO_BANCARIO = 2, NUMERO_DOCUMENTO_BOLETO = " +
                std::to_string(boleto) + ", NUMERO_BOLETO_BANCARIO = '" +
                (impresso.isEmpty() ? std::to_string(boleto) : impresso.toStdString()) +
                "', NUMERO_LOTE_BOLETO_BANCARIO = " + lote + " WHERE PARCELA = " + std::to_string(parcela) +
                " AND CLIENTE = " + std::to_string(cliente));
    }

    // The boletos of invoice 1 saved as PDF files in the temporary folder, as the print options
    // run their window on account 2.
    void imprimeBoletos() {
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 1;
        serie_documento = QStringLiteral("1");
        contador_linhas_impressao = 4;
        conta_selecionada = kBanco;
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_impressao_boleto_bancario"));
        ASSERT_NE(j, nullptr);
        auto* b = j->findChild<QPushButton*>(QStringLiteral("btnimprimir"));
        ASSERT_NE(b, nullptr);
        b->click();
        EXPECT_EQ(mensagens(), QStringList());
    }

    std::unique_ptr<QDialog> abre() {
        TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
        auto j = criaTela(kTelaLote);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // "Gerar" confirmed; the messages after the question, but the word that the batch was stored
    // (kept in `gravado`).
    static QStringList gera(Driver& d) {
        messages().answers = {true};
        d.clica(QStringLiteral("btngerar"));
        QStringList m = mensagens();
        EXPECT_EQ(m.value(0), QStringLiteral("Confirmação: Desejas Realmente Gerar o Lote dos Boletos Bancários ?"));
        m.removeFirst();
        gravado.clear();
        if (!m.isEmpty() && m.last().contains(QStringLiteral(" Gravado com Sucesso: "))) {
            gravado = m.takeLast();
        }
        return m;
    }
    static inline QString gravado;

    QStringList lotes() {
        return linhas(QStringLiteral("SELECT PARCELA, COALESCE(NUMERO_LOTE_BOLETO_BANCARIO, -1), "
                                     "COALESCE(CAST(CAST(BOLETO_DATA_LOTE AS DATE) AS VARCHAR(10)), '') FROM MOV_CONTAS_RECEBER ORDER BY CLIENTE, PARCELA"));
    }

    QStringList arquivos(const QString& pasta) {
        return QDir(pasta).entryList(QDir::Files, QDir::Name);
    }

    static QStringList grade(Driver& d, int coluna) {
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbcontas_receber")), coluna);
    }

    QString hoje(const char* formato) const { return relogio().date().toString(QLatin1String(formato)); }

    // The one remittance in the account's folder as the independent reader reads it (CNAB 240 of
    // `banco`, in `variante` when given); empty, with the failure told, when there is none to read.
    QJsonObject remessaLida240(const char* banco, const char* variante = nullptr) {
        const QStringList feitos = arquivos(destino_);
        EXPECT_EQ(feitos.size(), 1);
        if (feitos.size() != 1) {
            return {};
        }
        QStringList args{QStringLiteral("--banco"), QLatin1String(banco), QStringLiteral("--layout"), QStringLiteral("240"),
                         QStringLiteral("--arquivo"), QStringLiteral("remessa")};
        if (variante) {
            args << QStringLiteral("--variante") << QLatin1String(variante);
        }
        const SaidaPrograma lido = roda_python("tests/support/cnab/leitor_cnab.py", args << QDir(destino_).filePath(feitos[0]));
        EXPECT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        return lido.codigo == 0 ? QJsonDocument::fromJson(lido.saida).object() : QJsonObject();
    }

    QTemporaryDir pasta_;
    QString destino_;
};

struct CasoBanco {
    const char* nome;
    int banco;
    std::string conta;
    QString arquivo;           // the name, "%D" standing for DDMM, "%A" for DDMMYYYY
    const char* layout;        // for the reader
    const char* variante;      // for the reader, or null
    const char* registro;      // the title's record
    QString nosso_numero;      // printed on the boleto, and as the reader gives it (no check digit)
};

const CasoBanco kBancosLote[] = {
    {"237, first batch of the day", 237, "", QStringLiteral("CB%D01.TST"), "400", nullptr, "detalhe",
     QStringLiteral("21205000015")},
    {"001, 7-digit agreement", 1, "NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 17",
     QStringLiteral("Banco 001   Agencia 1234-5   Numero Conta 12345-6   Lote 000001.txt"), "240", "B", "segmento_P",
     QStringLiteral("12345670000000015")},
    {"001, 6-digit agreement", 1, "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 17",
     QStringLiteral("Banco 001   Agencia 1234-5   Numero Conta 12345-6   Lote 000001.txt"), "240", "B", "segmento_P",
     QStringLiteral("12345600015")},
    {"085", 85, "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, TIPO_LAYOUT = 'CECRED'",
     QStringLiteral("Lote0001.txt"), "240", nullptr, "segmento_P", QStringLiteral("00123456000000015")},
    {"756", 756, "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, VARIACAO_BOLETO = '19'",
     QStringLiteral("REM0123456-123412345-%A.rem"), "240", nullptr, "segmento_P", QStringLiteral("12345600015")},
    {"104 SICOB", 104, "TIPO_LAYOUT = 'SICOB', NUMERO_CONVENIO_BOLETO = 12345, DIGITO_NUMERO_CONVENIO_BOLETO = 7",
     QStringLiteral("Banco 104   Agencia 1234-5   Numero Conta 12345-6   Lote 000001.txt"), "240", "SICOB",
     "segmento_P", QString()},
    {"104 SIGCB", 104,
     "TIPO_LAYOUT = 'SIGCB', NUMERO_CONVENIO_BOLETO = 123456, DIGITO_NUMERO_CONVENIO_BOLETO = 7, "
     "NUMERO_CARTEIRA_BOLETO = 14",
     QStringLiteral("Banco 104   Agencia 1234-5   Numero Conta 12345-6   Lote 000001.txt"), "240", "SIGCB",
     "segmento_P", QStringLiteral("000000000000015")},
};

// Each bank's file lands in the account's folder under the bank's name, is read as that bank's
// remittance by the independent reader and taken by the simulator; the title is stamped.
TEST_F(LoteBoletoTest, EachBankGetsItsRemittanceFileAndTheTitleIsStamped) {
    for (const CasoBanco& c : kBancosLote) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        QDir(destino_).removeRecursively();
        QDir(diretorio_servidor).removeRecursively();
        contaBoleto(c.banco, c.conta);
        boleto(1, 15, "NULL", 100, kCliente, c.nosso_numero);
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(gera(d), QStringList());
        QString nome = c.arquivo;
        nome.replace(QStringLiteral("%D"), hoje("ddMM")).replace(QStringLiteral("%A"), hoje("ddMMyyyy"));
        ASSERT_EQ(arquivos(destino_), QStringList{nome});
        // "Gerar" says what it stored, and where the file went.
        EXPECT_EQ(gravado, QStringLiteral("Atenção: Lote Nº 1 Gravado com Sucesso: 1 Boleto(s) no Arquivo de Remessa ") +
                               QDir::toNativeSeparators(QDir(destino_).filePath(nome)) + QStringLiteral("."));
        EXPECT_EQ(arquivos(QDir(diretorio_servidor).filePath(QStringLiteral("Boleto"))), QStringList{nome});
        EXPECT_EQ(lotes(), QStringList{QStringLiteral("1|1|") + relogio().date().toString(Qt::ISODate)});
        EXPECT_EQ(grade(d, 0), QStringList()) << "the stamped title left the pending list";

        const QString arquivo = QDir(destino_).filePath(nome);
        QStringList args{QStringLiteral("--banco"), QString::number(c.banco).rightJustified(3, QLatin1Char('0')),
                         QStringLiteral("--layout"), QLatin1String(c.layout), QStringLiteral("--arquivo"),
                         QStringLiteral("remessa")};
        if (c.variante) {
            args << QStringLiteral("--variante") << QLatin1String(c.variante);
        }
        const SaidaPrograma lido = roda_python("tests/support/cnab/leitor_cnab.py", args << arquivo);
        ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString() << lido.saida.toStdString();
        const auto titulos = registros_lidos(QJsonDocument::fromJson(lido.saida).object(), c.registro);
        ASSERT_EQ(titulos.size(), 1u);
        EXPECT_EQ(campo_lido(titulos[0], "valor_titulo").toLongLong(), 10000);
        if (!c.nosso_numero.isEmpty()) {
            EXPECT_TRUE(campo_lido(titulos[0], "nosso_numero").startsWith(c.nosso_numero))
                << campo_lido(titulos[0], "nosso_numero").toStdString();
        }
        const SaidaPrograma aceito = roda_python(
            "tools/bank_simulator/simulador_banco.py",
            {QStringLiteral("remessa"), QStringLiteral("--banco"), QString::number(c.banco).rightJustified(3, QLatin1Char('0')),
             QStringLiteral("--estado"), pasta_.filePath(QLatin1String(c.nome) + QStringLiteral(".json")), arquivo});
        EXPECT_EQ(aceito.codigo, 0) << aceito.erros.toStdString();
        // The banks @banco-br/cnab_yaml describes: every line against its field layouts.
        const bool sigcb = c.banco == 104 && qstrcmp(c.variante, "SIGCB") == 0;
        if (c.banco == 237 || c.banco == 1 || c.banco == 756 || sigcb) {
            const SaidaPrograma yaml = roda_programa(
                QStringLiteral("node"), "tests/support/cnab/confere_cnab_yaml.js",
                {QLatin1String(c.layout),
                 sigcb ? QStringLiteral("104/sigcb") : QString::number(c.banco).rightJustified(3, QLatin1Char('0')),
                 arquivo});
            EXPECT_EQ(yaml.codigo, 0) << yaml.erros.toStdString() << yaml.saida.toStdString();
        }
    }
}

// Bank 756 takes carteira 1 and variation 19 as "01/019" on the title; its CNAB 240 remittance, in
// bank 001's records, carries the carteira code at 058 and the agreement in nine digits followed by
// blanks where bank 001 would put carteira and variation.
TEST_F(LoteBoletoTest, Bank756SendsItsCarteiraAndAgreementInBank001Records) {
    contaBoleto(756, "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, VARIACAO_BOLETO = '19', "
                     "CODIGO_CARTEIRA_BOLETO = '1'");
    boleto(1, 15, "NULL", 100, kCliente, QStringLiteral("12345600015"));
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(gera(d), QStringList());
    const QJsonObject json = remessaLida240("756");
    const auto cabecalho = registros_lidos(json, "header_arquivo");
    const auto lote = registros_lidos(json, "header_lote");
    const auto p = registros_lidos(json, "segmento_P");
    ASSERT_EQ(cabecalho.size(), 1u);
    ASSERT_EQ(lote.size(), 1u);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(campo_lido(cabecalho[0], "convenio").trimmed(), QStringLiteral("000123456"));
    EXPECT_EQ(campo_lido(lote[0], "convenio").trimmed(), QStringLiteral("000123456"));
    EXPECT_EQ(campo_lido(p[0], "carteira"), QStringLiteral("1"));
    EXPECT_TRUE(campo_lido(p[0], "nosso_numero").startsWith(QStringLiteral("12345600015")))
        << campo_lido(p[0], "nosso_numero").toStdString();
}

// With no mark the whole list goes; with one mark only that title. Bank 237 numbers the day's
// batches 1, 2 ...; a stored 0 counts as pending and takes the number.
TEST_F(LoteBoletoTest, MarksChooseTheTitlesAndBank237NumbersTheDaysBatches) {
    boleto(1, 15);
    boleto(2, 16, "0");
    boleto(3, 17);
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(grade(d, 2), (QStringList{"1", "2", "3"}));
    auto* tabela = d.controle<QTableView>(QStringLiteral("dbcontas_receber"));
    tabela->setCurrentIndex(tabela->model()->index(1, 0));
    j->findChild<QAction*>(QStringLiteral("pm_seleciona_registro"))->trigger();
    EXPECT_EQ(gera(d), QStringList());
    const QString dia = relogio().date().toString(Qt::ISODate);
    EXPECT_EQ(lotes(), (QStringList{"1|-1|", "2|1|" + dia, "3|-1|"}));
    gera(d);
    EXPECT_EQ(lotes(), (QStringList{"1|2|" + dia, "2|1|" + dia, "3|2|" + dia}));
    EXPECT_EQ(arquivos(destino_), (QStringList{QStringLiteral("CB") + hoje("ddMM") + QStringLiteral("01.TST"),
                                               QStringLiteral("CB") + hoje("ddMM") + QStringLiteral("02.TST")}));
}

// What the bank could not take stops the batch before anything is stamped or written: a bank
// whose remittance is not written, a payer without a valid CPF/CNPJ or without a city.
TEST_F(LoteBoletoTest, TitlesTheBankWouldRefuseStopTheBatchWithNothingWritten) {
    struct Caso {
        const char* nome;
        int banco;
        std::string pessoa;
        QString mensagem;
    };
    const QString sacado = QStringLiteral("Atenção: Existem Títulos com Dados do Sacado Inválidos Conforme Abaixo: \r\r"
                                          "NF 1/1 - CLIENTE DOZE: ");
    const Caso casos[] = {
        {"bank 341", 341, "", QStringLiteral("Atenção: A geração de arquivo remessa para o banco 341 não está disponível")},
        {"ten-digit CPF", 237, "CNPJ_CPF = '1234567890'",
         sacado + QStringLiteral("CNPJ/CPF Inválido\r\rO Lote não será Gerado.")},
        {"CPF with a wrong digit", 237, "CNPJ_CPF = '123.456.789-00'",
         sacado + QStringLiteral("CNPJ/CPF Inválido\r\rO Lote não será Gerado.")},
        {"no city", 237, "CIDADE = NULL",
         sacado + QStringLiteral("Cidade não Informada, Estado Inválido\r\rO Lote não será Gerado.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("UPDATE CAD_PESSOA SET CNPJ_CPF = '123.456.789-09', CIDADE = 9101 WHERE CADASTRO = 12");
        if (!c.pessoa.empty()) {
            executa("UPDATE CAD_PESSOA SET " + c.pessoa + " WHERE CADASTRO = 12");
        }
        contaBoleto(c.banco);
        boleto(1, 15);
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(gera(d), QStringList{c.mensagem});
        EXPECT_EQ(lotes(), QStringList{"1|-1|"});
        EXPECT_EQ(arquivos(destino_), QStringList());
        EXPECT_EQ(arquivos(QDir(diretorio_servidor).filePath(QStringLiteral("Boleto"))), QStringList());
    }
}

// A title whose save the database refuses undoes the batch: no title stamped, no file left
// in either folder.
TEST_F(LoteBoletoTest, ARefusedSaveLeavesNoFileAndNoTitleStamped) {
    boleto(1, 15);
    boleto(2, 16);
    executa("CREATE EXCEPTION E_LOTE_TESTE 'recusado'");
    executa("CREATE TRIGGER T_LOTE_TESTE FOR MOV_CONTAS_RECEBER BEFORE UPDATE AS BEGIN "
            "IF (NEW.PARCELA = 2 AND NEW.NUMERO_LOTE_BOLETO_BANCARIO IS NOT NULL) THEN EXCEPTION E_LOTE_TESTE; END");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(gera(d).size(), 1);
    EXPECT_EQ(lotes(), (QStringList{"1|-1|", "2|-1|"}));
    EXPECT_EQ(arquivos(destino_), QStringList());
    EXPECT_EQ(arquivos(QDir(diretorio_servidor).filePath(QStringLiteral("Boleto"))), QStringList());
    executa("DROP TRIGGER T_LOTE_TESTE");
    executa("DROP EXCEPTION E_LOTE_TESTE");
}

// The account's percentages and days become the title's dates and amounts in the file: due
// 10/03/2025 on 123.45 with protest after 5 days, 2 % discount until 5 days before, 1 % interest
// from the next day and a 2 % fine.
TEST_F(LoteBoletoTest, TheAccountsTermsGiveTheDatesAndAmountsSent) {
    contaBoleto(1, "NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 17, DIAS_PROTESTO_BOLETO = 5, "
                   "DIAS_DESCONTO_BOLETO = 5, PERCENTUAL_DESCONTO_BOLETO = 2, DIAS_JUROS_BOLETO = 1, "
                   "PERCENTUAL_JUROS_BOLETO = 1, PERCENTUAL_MULTA_BOLETO = 2");
    boleto(1, 15, "NULL", 123.45);
    executa("UPDATE MOV_CONTAS_RECEBER SET EMISSAO = '2025-02-10', VENCIMENTO = '2025-03-10'");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(gera(d), QStringList());
    const QJsonObject json = remessaLida240("001", "B");
    const auto p = registros_lidos(json, "segmento_P");
    const auto r = registros_lidos(json, "segmento_R");
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(campo_lido(p[0], "vencimento"), QStringLiteral("10032025"));
    EXPECT_EQ(campo_lido(p[0], "valor_titulo").toLongLong(), 12345);
    EXPECT_EQ(campo_lido(p[0], "dias_protesto"), QStringLiteral("05"));
    EXPECT_EQ(campo_lido(p[0], "data_desconto"), QStringLiteral("05032025"));
    EXPECT_EQ(campo_lido(p[0], "valor_desconto").toLongLong(), 247);
    EXPECT_EQ(campo_lido(p[0], "valor_juros").toLongLong(), 123);
    EXPECT_EQ(campo_lido(r[0], "valor_multa").toLongLong(), 247);
}

// With the company's switch on, a batch number typed on a row stays on it; the others take the
// number computed for the file.
TEST_F(LoteBoletoTest, ATypedBatchNumberIsKept) {
    executa("UPDATE CAD_EMPRESA SET PERMITE_DIGITAR_LOTE_BOLETO = '2' WHERE CADASTRO = 1");
    contaBoleto(1, "NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 17");
    boleto(1, 15);
    boleto(2, 16);
    auto j = abre();
    Driver d(j.get());
    auto* tabela = d.controle<QTableView>(QStringLiteral("dbcontas_receber"));
    QAbstractItemModel* m = tabela->model();
    int lote = -1, linha = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Nº Lote")) {
            lote = c;
        }
    }
    for (int l = 0; l < m->rowCount(); ++l) {
        if (m->index(l, 2).data().toString() == QLatin1String("2")) {
            linha = l;
        }
    }
    ASSERT_GE(lote, 0);
    ASSERT_GE(linha, 0);
    EXPECT_TRUE(m->flags(m->index(linha, lote)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(linha, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(m->setData(m->index(linha, lote), QStringLiteral("9"), Qt::EditRole));
    // The cursor stays in the batch column; Enter goes down, then to "Gerar".
    tabela->setFocus();
    tabela->setCurrentIndex(m->index(0, 0));
    EXPECT_EQ(tabela->currentIndex().column(), lote);
    QTest::keyClick(tabela, Qt::Key_Return);
    EXPECT_EQ(tabela->currentIndex().row(), 1);
    QTest::keyClick(tabela, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j->findChild<QPushButton*>(QStringLiteral("btngerar")));
    tabela->setCurrentIndex(m->index(1 - linha, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(gera(d), QStringList());
    const QString dia = relogio().date().toString(Qt::ISODate);
    EXPECT_EQ(lotes(), (QStringList{"1|1|" + dia, "2|9|" + dia}));
}

// Another workstation generating a batch for the same account holds the account's row: this
// batch waits for it and takes the next number.
TEST_F(LoteBoletoTest, TwoWorkstationsOnOneAccountTakeDifferentBatchNumbers) {
    contaBoleto(1, "NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 17");
    boleto(1, 15);
    boleto(2, 16);
    auto j = abre();
    Driver d(j.get());
    auto* tabela = d.controle<QTableView>(QStringLiteral("dbcontas_receber"));
    for (int l = 0; l < tabela->model()->rowCount(); ++l) {
        if (tabela->model()->index(l, 2).data().toString() == QLatin1String("1")) {
            tabela->setCurrentIndex(tabela->model()->index(l, 0));
        }
    }
    j->findChild<QAction*>(QStringLiteral("pm_seleciona_registro"))->trigger();

    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction tx(outra);
    tx.start();
    {
        db::Statement trava(outra, "SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 2 WITH LOCK", &tx);
        trava.execute();
        trava.next();
        db::Statement grava(outra,
                            "UPDATE MOV_CONTAS_RECEBER SET NUMERO_LOTE_BOLETO_BANCARIO = 1, "
                            "BOLETO_DATA_LOTE = CURRENT_DATE WHERE PARCELA = 2",
                            &tx);
        grava.execute();
    }
    // The other workstation commits once this one waits on the account row.
    EsperaAlheia espera(outra, tx, {"WITH LOCK"});
    const QStringList m = gera(d);
    espera.termina();
    EXPECT_TRUE(espera.viuEspera()) << "the save never waited on the account row";
    EXPECT_EQ(m, QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, NUMERO_LOTE_BOLETO_BANCARIO FROM MOV_CONTAS_RECEBER ORDER BY PARCELA")),
              (QStringList{"1|2", "2|1"}));
}

// A batch list and a returned boleto find their titles through an index of the account.
TEST_F(LoteBoletoTest, TheTitlesOfAnAccountAreIndexedByBoletoAndBatch) {
    struct Caso {
        const char* indice;
        QStringList colunas;
    };
    const Caso casos[] = {
        {"IDX_MOV_CONTAS_RECEBER_BOL_DOC", {"EMPRESA", "CONTA_BOLETO_BANCARIO", "NUMERO_DOCUMENTO_BOLETO"}},
        {"IDX_MOV_CONTAS_RECEBER_BOL_LOTE", {"EMPRESA", "CONTA_BOLETO_BANCARIO", "NUMERO_LOTE_BOLETO_BANCARIO"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(linhas(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                                        "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = "
                                        "'MOV_CONTAS_RECEBER' AND I.RDB$INDEX_NAME = '") +
                         QLatin1String(c.indice) + QStringLiteral("' ORDER BY S.RDB$FIELD_POSITION")),
                  c.colunas);
    }
}

// F7, F8 and F9 list the pending, sent and all boletos; "Gerar" outside the pending list and on
// an empty one refuses; a double click opens the title's settlement; F11 without a choice closes.
TEST_F(LoteBoletoTest, KeysListTheModesAndTheRefusalsSayWhy) {
    boleto(1, 15);
    boleto(2, 16, "3");
    TituloTeste semBoleto;
    semBoleto.parcela = 3;
    titulo(semBoleto);
    auto j = abre();
    Driver d(j.get());
    struct Caso {
        int tecla;
        QStringList parcelas;
    };
    const Caso casos[] = {{Qt::Key_F8, {"2"}}, {Qt::Key_F9, {"1", "2"}}, {Qt::Key_F7, {"1"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        d.tecla(c.tecla);
        EXPECT_EQ(grade(d, 2), c.parcelas);
    }
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(gera(d), QStringList{QStringLiteral("Atenção: Somente é Possível Gerar Lote de Boletos Pendentes. Verifique...")});
    EXPECT_EQ(lotes(), (QStringList{"1|-1|", "2|3|", "3|-1|"}));

    {
        TelaSubstituta baixa(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
        direitos(QStringLiteral("frmmov_contas_receber"), true, true, true);
        auto* tabela = d.controle<QTableView>(QStringLiteral("dbcontas_receber"));
        emit tabela->doubleClicked(tabela->model()->index(0, 0));
        EXPECT_EQ(baixa.aberturas, 1);
        EXPECT_EQ(parcela_titulo, 2);
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Gerar Lote dos Boletos Bancários"));
    }

    executa("DELETE FROM MOV_CONTAS_RECEBER");
    d.tecla(Qt::Key_F7);
    messages().answers = {true};
    d.clica(QStringLiteral("btngerar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não Existem Boletos a serem Gerados. Verifique...")});

    TelaSubstituta nenhuma(QStringLiteral("frmcons_conta"), 0);
    d.tecla(Qt::Key_F11);
    // It closes once the key's handling is over.
    for (int i = 0; i < 1000 && j->isVisible(); ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(j->isVisible());
}

// Before any account issues boletos the batch and the cancellation windows say what to set up,
// open no lookup and close.
TEST_F(LoteBoletoTest, WithNoBoletoAccountTheWindowsSayWhatToSetUpAndClose) {
    const QString aviso = QStringLiteral(
        "Atenção: Não Existe Conta Bancária Configurada para Gerar Boleto Bancário.\r\r"
        "Em \"5.1.2 - Contas\", marque \"Gera Boleto Bancário\" na Conta Bancária e preencha as \"Informações do "
        "Boleto Bancário\". A opção aparece quando em \"1.13.6 - Configurações do Sistema\" estão marcados \"01 - "
        "Imprime Boleto Bancário\" e a \"Opção da Impressão do Boleto Bancário\" WINDOWS. Verifique...");
    // Another company's boleto account does not count.
    executa("UPDATE CAD_CONTA SET GERA_BOLETO_BANCARIO = '1' WHERE EMPRESA = 1 AND CADASTRO = 2");
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, GERA_BOLETO_BANCARIO, INATIVO, SALDO) "
            "VALUES (2, 9, 'OUTRA', 'Conta Corrente', '2', '1', 0)");
    for (const char* tela : {"frmmov_gerar_lote_boleto_bancario", "frmmov_cancelamento_cobranca_boleto_bancario"}) {
        SCOPED_TRACE(tela);
        TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
        auto j = criaTela(QLatin1String(tela));
        ASSERT_NE(j, nullptr);
        // Opened as the menu opens it, modally: the window must leave its modal loop by itself.
        bool fechou = false;
        QTimer::singleShot(0, [&] {
            // A window stuck hidden in its loop never returns; this one frees the test if so.
            QTimer::singleShot(60000, j.get(), [&] { j->done(QDialog::Rejected + 7); });
        });
        const int resultado = j->exec();
        fechou = resultado == QDialog::Rejected;
        EXPECT_TRUE(fechou) << "the window did not leave its modal loop by itself";
        EXPECT_EQ(mensagens(), QStringList{aviso});
        EXPECT_EQ(conta.aberturas, 0);
        EXPECT_FALSE(j->isVisible());
    }
    // Once one account issues boletos the lookup opens.
    executa("UPDATE CAD_CONTA SET GERA_BOLETO_BANCARIO = '2' WHERE EMPRESA = 1 AND CADASTRO = 2");
    TelaSubstituta conta(QStringLiteral("frmcons_conta"), kBanco);
    auto j = criaTela(kTelaLote);
    j->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(conta.aberturas, 1);
    EXPECT_TRUE(j->isVisible());
}

// A title whose own number was never stored gets the one its boleto would print; a running
// number past the bank's digits is refused, with nothing stamped and no file.
TEST_F(LoteBoletoTest, AnOwnNumberPastTheBanksDigitsStopsTheBatch) {
    boleto(1, 15);
    boleto(2, 1000000);
    executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_BOLETO_BANCARIO = NULL");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(gera(d), QStringList{QStringLiteral(
                           "Erro: O Boleto Nº 1000000 da Conta 2 - BANCO não cabe nos 6 dígitos do Nosso Número do Banco "
                           "237.\r\rO Boleto não pode ser Emitido. Peça ao Banco uma Nova Faixa de Nosso Número e "
                           "Cadastre-a em uma Nova Conta. Verifique...")});
    EXPECT_EQ(lotes(), (QStringList{"1|-1|", "2|-1|"}));
    EXPECT_EQ(arquivos(destino_), QStringList());
    executa("DELETE FROM MOV_CONTAS_RECEBER WHERE PARCELA = 2");
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(gera(d), QStringList());
    ASSERT_EQ(arquivos(destino_).size(), 1);
    const SaidaPrograma lido = roda_python(
        "tests/support/cnab/leitor_cnab.py",
        {QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--layout"), QStringLiteral("400"),
         QStringLiteral("--arquivo"), QStringLiteral("remessa"), QDir(destino_).filePath(arquivos(destino_)[0])});
    ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
    const auto titulos = registros_lidos(QJsonDocument::fromJson(lido.saida).object(), "detalhe");
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_EQ(campo_lido(titulos[0], "nosso_numero"), QStringLiteral("21205000015"));
}

// A copy to the account's folder that fails is told, with where the file stands; the batch is
// stored all the same.
TEST_F(LoteBoletoTest, AFailedCopyToTheAccountsFolderIsTold) {
    contaBoleto(85, "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, TIPO_LAYOUT = 'CECRED'");
    boleto(1, 15);
    ASSERT_TRUE(QDir().mkpath(QDir(destino_).filePath(QStringLiteral("Lote0001.txt/ocupado"))));
    auto j = abre();
    Driver d(j.get());
    const QString gerado = QDir(QDir(diretorio_servidor).filePath(QStringLiteral("Boleto"))).filePath(QStringLiteral("Lote0001.txt"));
    EXPECT_EQ(gera(d), QStringList{QStringLiteral("Atenção: O Lote foi Gerado, mas o Arquivo de Remessa não foi Copiado para a Pasta ") +
                                   destino_ + QStringLiteral(". O Arquivo está em ") + gerado});
    EXPECT_TRUE(QFile::exists(gerado));
    EXPECT_EQ(lotes(), QStringList{"1|1|" + relogio().date().toString(Qt::ISODate)});
}

// A click on a column title sorts by it and paints it blue; outside the pending list the boleto
// number alternates between descending and ascending, starting descending.
TEST_F(LoteBoletoTest, ColumnTitlesSortTheList) {
    boleto(1, 15, "NULL", 300);
    boleto(2, 17, "NULL", 100);
    boleto(3, 16, "NULL", 200);
    auto j = abre();
    Driver d(j.get());
    auto* tabela = d.controle<QTableView>(QStringLiteral("dbcontas_receber"));
    QAbstractItemModel* m = tabela->model();
    const auto coluna = [&](const QString& titulo) {
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() == titulo) {
                return c;
            }
        }
        return -1;
    };
    const int boleto = coluna(QStringLiteral("Nº Boleto"));
    const int valor = coluna(QStringLiteral("Valor"));
    EXPECT_EQ(grade(d, 2), (QStringList{"1", "3", "2"})) << "the pending list opens by boleto number";
    d.tecla(Qt::Key_F9);
    struct Caso {
        int coluna;
        QStringList parcelas;
    };
    const Caso casos[] = {{boleto, {"2", "3", "1"}}, {boleto, {"1", "3", "2"}}, {valor, {"2", "3", "1"}}};
    for (const Caso& c : casos) {
        emit tabela->horizontalHeader()->sectionClicked(c.coluna);
        EXPECT_EQ(grade(d, 2), c.parcelas);
        EXPECT_EQ(m->headerData(c.coluna, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    }
}

// The filter dialog clears the window's filter as it opens: left with "Sair", the list shown stays
// as it was, and the next list built (F7, F8, F9) has no filter.
TEST_F(LoteBoletoTest, LeavingTheFilterDialogClearsTheFilter) {
    boleto(1, 15);
    boleto(2, 16, "NULL", 100, kIsento);
    boleto(3, 17, "4");
    auto j = abre();
    Driver d(j.get());
    const auto filtraCliente = [&] {
        comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
                   {[](Driver& f) {
                       f.clica(QStringLiteral("cbfiltrar_cliente"));
                       f.digita(QStringLiteral("edtcliente"), QString::number(kIsento));
                       f.clica(QStringLiteral("btnfiltrar"));
                   }});
    };
    const auto sai = [&] {
        comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[](Driver& f) { f.clica(QStringLiteral("btnsair")); }});
    };
    struct Caso {
        int tecla;
        QStringList parcelas;
    };
    const Caso casos[] = {{Qt::Key_F7, {"1", "2"}}, {Qt::Key_F9, {"1", "2", "3"}}, {Qt::Key_F8, {"3"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        d.tecla(Qt::Key_F9);
        filtraCliente();
        EXPECT_EQ(grade(d, 2), QStringList{"2"});
        sai();
        EXPECT_EQ(grade(d, 2), QStringList{"2"}) << "Sair does not build the list again";
        d.tecla(c.tecla);
        EXPECT_EQ(grade(d, 2), c.parcelas);
    }
}

// "Estornar" on a row of batch 7 listed under a customer filter frees every title of batch 7 of
// the account, listed or not, and no other.
TEST_F(LoteBoletoTest, ReversalFreesTheWholeBatchWhateverTheFilterShows) {
    contaBoleto(1, "NUMERO_CONVENIO_BOLETO = 1234567");
    boleto(1, 15, "7");
    boleto(2, 16, "7", 100, kIsento);
    boleto(3, 17, "8");
    executa("UPDATE MOV_CONTAS_RECEBER SET BOLETO_DATA_LOTE = '2025-03-10'");
    auto j = abre();
    Driver d(j.get());
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(grade(d, 2).size(), 3);
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
               {[](Driver& f) {
                   f.clica(QStringLiteral("cbfiltrar_cliente"));
                   f.digita(QStringLiteral("edtcliente"), QString::number(kIsento));
                   f.clica(QStringLiteral("btnfiltrar"));
               }});
    EXPECT_EQ(grade(d, 2), QStringList{"2"});
    messages().answers = {true};
    d.clica(QStringLiteral("btnestornar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Tem certeza que deseja estornar TODO O LOTE nº 7?")});
    EXPECT_EQ(lotes(), (QStringList{"1|-1|", "3|8|2025-03-10", "2|-1|"}));
}

// The printed boleto and the remittance that registers it name one title: the bars read back
// by zbarimg and the "Nosso Número" boxes by pdftotext from the PDF the boleto window saved, the
// title's row, and the batch's file read by the independent reader all carry one own number.
// Each case: the account's columns, how the remittance is read, and where each of the four
// places keeps the bank's own number, as the bank publishes them.
struct CasoImpresso {
    const char* nome;
    int banco_conta;
    std::string conta;     // more account columns
    const char* banco;     // for the reader
    const char* layout;    // for the reader
    const char* variante;  // for the reader, or null
    const char* registro;  // the record of the title
    // the own number inside the 44 digits of the bars
    std::function<QString(const QString&)> das_barras;
    // the own number inside the record's field "nosso_numero"
    std::function<QString(const QString&)> da_remessa;
    // the box's text; its first group is the own number
    const char* caixa;
    // the bank's own number of the first boleto, where the agreement's form fixes it
    const char* primeiro = nullptr;
    // the @banco-br/cnab_yaml layout that also reads the remittance's own number, and its fields
    const char* yaml = nullptr;
    std::vector<const char*> campos_yaml = {};
    // the own number as the title's row keeps it, when it leaves out what the bank puts before it
    std::function<QString(const QString&)> do_titulo = {};
};

const CasoImpresso kCasosImpressos[] = {
    // Free field: agency (4), carteira (2), own number (11), account (7), 0.
    {"237", 237, "", "237", "400", nullptr,
     "detalhe", [](const QString& b) { return b.mid(25, 11); }, [](const QString& r) { return r; },
     "09/(\\d{11})-[0-9P]"},
    // Free field: six zeros, agreement (7) and sequence (10), carteira (2).
    {"001, agreement of 7", 1, "NUMERO_CARTEIRA_BOLETO = 17", "001",
     "240", "B", "segmento_P", [](const QString& b) { return b.mid(25, 17); },
     [](const QString& r) { return r.left(17); }, "(\\d{17})"},
    // Free field: agreement (4) and sequence (7), agency (4), account (8), carteira (2).
    {"001, agreement of 4", 1, "NUMERO_CONVENIO_BOLETO = 1234, NUMERO_CARTEIRA_BOLETO = 17", "001", "240", "B",
     "segmento_P", [](const QString& b) { return b.mid(19, 11); }, [](const QString& r) { return r.left(11); },
     "(\\d{11})\\.[0-9X]", "12340000001"},
    // Free field: agreement (6) and sequence (5), agency (4), account (8), carteira (2).
    {"001, agreement of 6", 1, "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 17", "001", "240",
     "B", "segmento_P", [](const QString& b) { return b.mid(19, 11); }, [](const QString& r) { return r.left(11); },
     "(\\d{11})-[0-9X]"},
    // Free field: agreement (6), own number (17), carteira (2).
    {"085", 85, "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, TIPO_LAYOUT = 'CECRED'", "085",
     "240", nullptr, "segmento_P", [](const QString& b) { return b.mid(25, 17); },
     [](const QString& r) { return r.left(17); }, "(\\d{17})"},
    // Printed under bank 001's code, carteira 01: the own number (11) leads the free field.
    {"756, agreement of 6", 756,
     "NUMERO_CONVENIO_BOLETO = 123456, NUMERO_CARTEIRA_BOLETO = 1, VARIACAO_BOLETO = '19', "
     "CODIGO_CARTEIRA_BOLETO = 1",
     "756", "240", nullptr, "segmento_P", [](const QString& b) { return b.mid(19, 11); },
     [](const QString& r) { return r.left(11); }, "(\\d{11})-[0-9X]"},
    // Caixa's SIGCB, carteira 14: free field payee code (6), its digit, the own number in three
    // groups with the modality digits "1" and "4" after the first two, and a check digit. The box
    // and the remittance give the modality "14" before the 15-digit own number.
    {"104 SIGCB", 104,
     "TIPO_LAYOUT = 'SIGCB', NUMERO_CONVENIO_BOLETO = 123456, DIGITO_NUMERO_CONVENIO_BOLETO = 7, "
     "NUMERO_CARTEIRA_BOLETO = 14",
     "104", "240", "SIGCB", "segmento_P",
     [](const QString& b) { return b.mid(29, 1) + b.mid(33, 1) + b.mid(26, 3) + b.mid(30, 3) + b.mid(34, 9); },
     [](const QString& r) { return QStringLiteral("14") + r; }, "(\\d{17})-\\d", "14000000000000001",
     "104/sigcb", {"modalidade_carteira", "nosso_numero"},
     [](const QString& n) { return QStringLiteral("14") + n.rightJustified(15, u'0'); }},
};

// What the "Nosso Número" boxes of the slip's page hold: the text under each label, last on its line.
QStringList caixas_nosso_numero(const QString& texto) {
    const QStringList l = texto.split(u'\n');
    QStringList caixas;
    for (qsizetype i = 0; i + 1 < l.size(); ++i) {
        const QStringList abaixo = l[i + 1].split(u' ', Qt::SkipEmptyParts);
        if (l[i].trimmed().endsWith(QStringLiteral("Nosso Número")) && !abaixo.isEmpty()) {
            caixas << abaixo.last();
        }
    }
    return caixas;
}

TEST_F(LoteBoletoTest, TheBarsTheBoxTheTitleAndTheRemittanceNameOneTitle) {
    for (const CasoImpresso& c : kCasosImpressos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        QDir(destino_).removeRecursively();
        QDir(diretorio_servidor).removeRecursively();
        QDir(diretorio_temp).removeRecursively();
        contaBoleto(c.banco_conta, c.conta);
        for (int parcela : {1, 2}) {
            TituloTeste t;
            t.parcela = parcela;
            t.vencimento = kHoje.addDays(30 * parcela);
            titulo(t);
        }
        ASSERT_NO_FATAL_FAILURE(imprimeBoletos());

        // What the payer holds: the bars and the box of each printed boleto.
        QStringList das_barras, das_caixas;
        for (const char* arquivo : {"Boleto_01.pdf", "Boleto_02.pdf"}) {
            SCOPED_TRACE(arquivo);
            const QString pdf = QDir(diretorio_temp).filePath(QLatin1String(arquivo));
            const QStringList barras = barras_pdf(pdf, pasta_.path());
            ASSERT_EQ(barras.size(), 1);
            const SaidaPrograma leitor = roda_python("tests/support/cnab/leitor_cnab.py",
                                                     {QStringLiteral("--codigo-barras"), barras[0]});
            EXPECT_EQ(leitor.codigo, 0) << leitor.erros.toStdString();
            confere_linha_impressa(pdf, barras[0]);
            das_barras << c.das_barras(barras[0]);
            const QStringList caixas = caixas_nosso_numero(texto_pdf(pdf));
            ASSERT_EQ(caixas.size(), 3) << "one box on each part of the slip";
            EXPECT_EQ(caixas.count(caixas[0]), 3) << caixas.join(u'|').toStdString();
            const QRegularExpressionMatch m =
                QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(c.caixa))).match(caixas[0]);
            ASSERT_TRUE(m.hasMatch()) << caixas[0].toStdString();
            das_caixas << m.captured(1);
        }
        EXPECT_EQ(das_caixas, das_barras);
        EXPECT_NE(das_barras[0], das_barras[1]);
        if (c.primeiro) {
            EXPECT_EQ(das_barras[0], QLatin1String(c.primeiro));
        }
        QStringList dos_titulos = linhas(QStringLiteral("SELECT NUMERO_BOLETO_BANCARIO FROM MOV_CONTAS_RECEBER ORDER BY PARCELA"));
        if (c.do_titulo) {
            for (QString& n : dos_titulos) {
                n = c.do_titulo(n);
            }
        }
        EXPECT_EQ(dos_titulos, das_barras);

        // What the bank registers: the batch's remittance as the independent reader reads it.
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(gera(d), QStringList());
        const QStringList feitos = arquivos(destino_);
        ASSERT_EQ(feitos.size(), 1);
        const QString remessa = QDir(destino_).filePath(feitos[0]);
        QStringList args{QStringLiteral("--banco"), QLatin1String(c.banco), QStringLiteral("--layout"),
                         QLatin1String(c.layout), QStringLiteral("--arquivo"), QStringLiteral("remessa")};
        if (c.variante) {
            args << QStringLiteral("--variante") << QLatin1String(c.variante);
        }
        const SaidaPrograma lido = roda_python("tests/support/cnab/leitor_cnab.py", args << remessa);
        ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        QStringList da_remessa;
        for (const QJsonObject& r : registros_lidos(QJsonDocument::fromJson(lido.saida).object(), c.registro)) {
            da_remessa << c.da_remessa(campo_lido(r, "nosso_numero"));
        }
        EXPECT_EQ(da_remessa, das_barras);
        if (c.yaml) {
            // The bank's published layout, as @banco-br/cnab_yaml places its fields.
            const SaidaPrograma yaml = roda_programa(QStringLiteral("node"), "tests/support/cnab/confere_cnab_yaml.js",
                                                     {QLatin1String(c.layout), QLatin1String(c.yaml), remessa});
            ASSERT_EQ(yaml.codigo, 0) << yaml.erros.toStdString() << yaml.saida.toStdString();
            QStringList do_pacote;
            for (const QJsonValue v : QJsonDocument::fromJson(yaml.saida).object().value(u"lidos").toArray()) {
                const QJsonObject campos = v.toObject().value(u"campos").toObject();
                if (!campos.contains(QLatin1String(c.campos_yaml.back()))) {
                    continue;
                }
                QString nn;
                for (const char* campo : c.campos_yaml) {
                    nn += campos.value(QLatin1String(campo)).toString();
                }
                do_pacote << nn;
            }
            EXPECT_EQ(do_pacote, das_barras);
        }
    }
}

}  // namespace
}  // namespace zx::test
