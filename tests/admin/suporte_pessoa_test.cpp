// The support window's person repairs on a real database, run from its menu: CNPJ/CPF punctuated
// (a wrong one kept and logged), telephones in the 15-character mask, and names in capitals in
// the persons and their sales invoices, whose row hashes follow; one failing invoice undoes all.

#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "common/log_erro.h"

#include <QFile>

#include <memory>
#include <string>

namespace zx::test {
namespace suporte_pessoa_teste {

// Menu entries handed to executaEntrada; each test picks its repair by one of these, so every run
// goes through the menu.
const char* const kCnpjCpf = "N24AtualizaCNPJCPFdaPessoa1";
const char* const kTelefone = "N26AtualizaMscaradosCamposdoTipoTelefonedaPessoa1";
const char* const kMaiusculas = "N233AtualizarNomesdosClientesimportadosdositeparaletrasmaisculas1";

// Base fixture for the person repairs. A trigger counts writes per person, so a test can tell a
// row that was left alone from one rewritten with the same text.
class SuportePessoaTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        // Which persons the repair wrote: one row per UPDATE.
        executa("CREATE TABLE TESTE_PESSOA_ALTERADA (CADASTRO INTEGER)");
        // The trigger fires on UPDATE and not on INSERT, so persons added by pessoa() start at
        // zero. It also fires when an UPDATE stores an unchanged value, which comparing the
        // columns could not reveal.
        executa(
            "CREATE TRIGGER TESTE_PESSOA_ALTERADA_AU FOR CAD_PESSOA AFTER UPDATE AS BEGIN "
            "INSERT INTO TESTE_PESSOA_ALTERADA (CADASTRO) VALUES (NEW.CADASTRO); END");
    }
    // Both strings go into the SQL as they are, so valores must bring its own quotes and may hold
    // a bare NULL. It is filled in last, so a percent sign inside it is not taken for a
    // placeholder.
    void pessoa(int cadastro, const QString& colunas, const QString& valores) {
        executa(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, %1) VALUES (%2, %3)")
                    .arg(colunas)
                    .arg(cadastro)
                    .arg(valores)
                    .toStdString());
    }
    int atualizacoes(int cadastro) {
        return linhas(
                   QStringLiteral("SELECT COUNT(*) FROM TESTE_PESSOA_ALTERADA WHERE CADASTRO = %1")
                       .arg(cadastro))
            .value(0)
            .toInt();
    }
    // Company and series are fixed at 1, as in the invoices that SuporteMaiusculasTest inserts;
    // the number alone tells them apart. Writing and checking share this key so that both address
    // the same row.
    static RegistroHash chaveNota(int numero) {
        return registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                              {QStringLiteral("SERIE"), QStringLiteral("1")},
                              {QStringLiteral("NUMERO"), QString::number(numero)}});
    }
    // registros_hash is the shared list that the hash functions work on, so it is replaced, not
    // appended to: just this invoice is hashed. The commit keeps the hash out of reach of a later
    // rollback.
    void gravaHashNota(int numero) {
        registros_hash = {chaveNota(numero)};
        banco().defaultTransaction().startIfNone();
        grava_hash_registros(banco());
        banco().defaultTransaction().commit();
    }
    // Overwrites registros_hash as well. The verdict is read from position 0 of the record after
    // the check, where "S" means that the stored hash matches the row.
    bool hashNotaConfere(int numero) {
        registros_hash = {chaveNota(numero)};
        verifica_hash_registros(banco());
        return registros_hash.front()[0] == QLatin1String("S");
    }
};

TEST_F(SuportePessoaTest, CnpjCpfValidoPontuadoEInvalidoMantidoNoLog) {
    struct Caso {
        int cadastro;
        const char* gravado;  // SQL literal
        const char* esperado;
        int atualizacoes;
    };
    // Case 3 fails on its last digit. Nine ones weighted 10 down to 2 give 54, remainder 10 by 11,
    // so the first check digit is 1; ten ones weighted 11 down to 2 give 65, again remainder 10,
    // so the second is 1 too, not 2.
    static const Caso casos[] = {
        {1, "'12345678909'", "123.456.789-09", 1},
        {2, "'123.456.789-09'", "123.456.789-09", 0},  // already punctuated: not rewritten
        {3, "'11111111112'", "11111111112", 0},  // wrong check digit: kept for someone to correct
        {4, "'11444777000161'", "11.444.777/0001-61", 1},
        {5, "''", "", 0},
        {6, "NULL", "<null>", 0},
    };
    for (const Caso& c : casos) {
        // gravado carries its own quotes, which lets case 6 store a real NULL beside the empty
        // text of case 5.
        pessoa(c.cadastro, QStringLiteral("NOME, CNPJ_CPF"),
               QStringLiteral("'PESSOA %1', %2").arg(c.cadastro).arg(QLatin1String(c.gravado)));
    }
    // Lines left by earlier runs would break the count of exactly one logged person below.
    QFile::remove(caminho_log_erro());

    // The answers are used in the order the dialogs appear: yes to the question, then the closing
    // notice.
    executaEntrada(kCnpjCpf, {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Essa Rotina irá Validar o CNPJ/CPF de Todas as Pessoas e "
                           "Alterar a Mascará do Campo.\n\nDeseja Realmente Executar a Rotina ?"),
            QStringLiteral("Atenção: Atualização do CNPJ/CPF Concluído. Verifique..."),
        }));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cadastro);
        EXPECT_EQ(linhas(QStringLiteral("SELECT CNPJ_CPF FROM CAD_PESSOA WHERE CADASTRO = %1")
                             .arg(c.cadastro)),
                  QStringList{QString::fromLatin1(c.esperado)});
        // For case 2 the text is the same whether or not it was rewritten; the count of 0 is what
        // proves it was skipped.
        EXPECT_EQ(atualizacoes(c.cadastro), c.atualizacoes);
    }
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << caminho_log_erro().toStdString();
    const QStringList registradas = QString::fromLatin1(log.readAll())
                                        .split(QLatin1Char('\n'))
                                        .filter(QStringLiteral("CNPJ/CPF"));
    // One line for six persons: the empty and NULL documents must not be reported as wrong.
    ASSERT_EQ(registradas.size(), 1) << registradas.join(u'\n').toStdString();
    // The space after the 3 keeps a number such as 30 from matching.
    EXPECT_TRUE(registradas[0].contains(QStringLiteral("pessoa 3 ")) &&
                registradas[0].contains(QStringLiteral("11111111112")))
        << registradas[0].toStdString();
}

TEST_F(SuportePessoaTest, NaoNaPerguntaNadaMuda) {
    pessoa(1, QStringLiteral("NOME, CNPJ_CPF, FONE_01"),
           QStringLiteral("'A', '12345678909', '23456789'"));
    // One answer per run, because a refusal must end the repair with no closing notice. The
    // messages add up over the three runs, hence 3.
    executaEntrada(kCnpjCpf, {false});
    executaEntrada(kTelefone, {false});
    executaEntrada(kMaiusculas, {false});
    EXPECT_EQ(mensagens().size(), 3);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, CNPJ_CPF, FONE_01 FROM CAD_PESSOA")),
              QStringList{QStringLiteral("A|12345678909|23456789")});
    EXPECT_EQ(atualizacoes(1), 0);
}

TEST_F(SuportePessoaTest, TelefonesNaMascaraDe15Caracteres) {
    struct Caso {
        const char* gravado;
        const char* esperado;
    };
    // The last four digits follow the dash, and up to four precede it, padded with blanks on the
    // left. Ten digits are ambiguous and the leading zero decides: 0112345678 splits into 011 and
    // 2345678, while 1123456789 splits into 11 and 23456789, with the area code then padded to
    // 011.
    static const Caso casos[] = {
        {"23456789", "(   ) 2345-6789"},
        {"2345678", "(   )  234-5678"},
        {"1123456789", "(011) 2345-6789"},
        {"0112345678", "(011)  234-5678"},
        {"01123456789", "(011) 2345-6789"},
        {"112345678", "(011)  234-5678"},
        {"", "(   )     -    "},
        {"123456789012", "123456789012"},  // twelve digits: left as typed
    };
    // Eight cases over four columns, taken by i % 4, so each column is tried twice: FONE_01 gets
    // cases 0 and 4.
    static const char* const colunas[] = {"FONE_01", "FONE_02", "FAX", "CELULAR"};
    // Case i in one column of person i; the other three are null and take the empty mask.
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        pessoa(i + 1, QStringLiteral("NOME, %1").arg(QLatin1String(colunas[i % 4])),
               QStringLiteral("'P', '%1'").arg(QLatin1String(casos[i].gravado)));
    }

    executaEntrada(kTelefone, {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Essa Rotina irá Alterar a Máscara dos Campos Telefone para o "
                      "Formato com 15 Dígitos. (DDD)XXXXX-XXXX\n\nDeseja Realmente Executar a "
                      "Rotina ?"),
                  QStringLiteral("Atenção: Atualização do Fone Concluído. Verifique...")}));
    const QString vazia = QStringLiteral("(   )     -    ");
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].gravado);
        QStringList esperado = {vazia, vazia, vazia, vazia};
        // For i = 5, person 6 has (011)  234-5678 in FONE_02 and the empty mask in the other three
        // columns.
        esperado[i % 4] = QString::fromLatin1(casos[i].esperado);
        EXPECT_EQ(
            linhas(QStringLiteral(
                       "SELECT FONE_01, FONE_02, FAX, CELULAR FROM CAD_PESSOA WHERE CADASTRO = %1")
                       .arg(i + 1)),
            QStringList{esperado.join(u'|')});
    }
}

// Adds persons and hashed invoices for the capitals repair, keeping the inherited write counter.
class SuporteMaiusculasTest : public SuportePessoaTest {
protected:
    void SetUp() override {
        SuportePessoaTest::SetUp();
        // The accented letters matter: a conversion limited to ASCII would leave ã and ç in lower
        // case.
        pessoa(1, QStringLiteral("NOME, FANTASIA, ENDERECO, NUMERO_ENDERECO, BAIRRO, COMPLEMENTO"),
               QStringLiteral("'joão da silva', NULL, 'rua são joão', 's/n', 'açude', 'casa 2'"));
        // Already in capitals throughout, so the repair has no reason to write this row.
        pessoa(2, QStringLiteral("NOME, FANTASIA, ENDERECO, NUMERO_ENDERECO, BAIRRO, COMPLEMENTO"),
               QStringLiteral("'JÁ MAIÚSCULO', 'X', 'R', '1', 'B', 'C'"));
        for (int numero : {10, 11}) {
            executa(QStringLiteral(
                        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, NOME_CLIENTE, "
                        "ENDERECO_CLIENTE, NUMERO_ENDERECO_CLIENTE, BAIRRO_CLIENTE, COMPLEMENTO) "
                        "VALUES "
                        "(1, 1, %1, 'joão da silva', 'rua são joão', NULL, 'açude', 'casa 2')")
                        .arg(numero)
                        .toStdString());
            // The hash is taken once the row is complete and before the outside change below,
            // which is what leaves 11 broken and 10 sound.
            gravaHashNota(numero);
        }
        // Invoice 11 was changed outside the system before the repair.
        executa("UPDATE MOV_NOTA_FISCAL_VENDA SET OBSERVACAO_EXTRA = 'ALTERADA' WHERE NUMERO = 11");
    }
};

TEST_F(SuporteMaiusculasTest, PessoasENotasEmMaiusculasComHashAtualizado) {
    // Confirms the starting point: if the hash did not cover OBSERVACAO_EXTRA, invoice 11 would
    // still be sound and the last check would mean nothing.
    ASSERT_FALSE(hashNotaConfere(11));

    executaEntrada(kMaiusculas, {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Atualizar os Nomes dos Clientes para Letras "
                                    "Maiúsculas?"),
                     QStringLiteral("Atenção: Atualização Concluída com sucesso.")}));
    // FANTASIA went in as NULL and is expected back as empty text, not as the <null> seen in the
    // CNPJ/CPF test.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NOME, FANTASIA, ENDERECO, NUMERO_ENDERECO, BAIRRO, COMPLEMENTO FROM "
                  "CAD_PESSOA ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("JOÃO DA SILVA||RUA SÃO JOÃO|S/N|AÇUDE|CASA 2"),
                           QStringLiteral("JÁ MAIÚSCULO|X|R|1|B|C")}));
    EXPECT_EQ(atualizacoes(2), 0);
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, NOME_CLIENTE, ENDERECO_CLIENTE, NUMERO_ENDERECO_CLIENTE, "
                  "BAIRRO_CLIENTE, COMPLEMENTO FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("10|JOÃO DA SILVA|RUA SÃO JOÃO||AÇUDE|CASA 2"),
                           QStringLiteral("11|JOÃO DA SILVA|RUA SÃO JOÃO||AÇUDE|CASA 2")}));
    // The sound invoice's hash matches its new text; the one already broken is marked.
    EXPECT_TRUE(hashNotaConfere(10));
    // A fresh hash here would make the outside change look genuine, so the repair must store the 0
    // and 0 mark although it rewrites the names.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT HASH_MD5, HASH_MD5_QUANTIDADE FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 11")),
        QStringList{QStringLiteral("0|0")});
}

TEST_F(SuporteMaiusculasTest, UmaNotaRecusadaDesfazTudoENomeiaANota) {
    // The exception has to exist before the trigger that names it. Both come after SetUp, whose
    // own UPDATE of invoice 11 the trigger would refuse.
    executa("CREATE EXCEPTION TESTE_NOTA_RECUSADA 'nota recusada pelo teste'");
    executa(
        "CREATE TRIGGER TESTE_NOTA_RECUSADA_BU FOR MOV_NOTA_FISCAL_VENDA BEFORE UPDATE AS BEGIN "
        "IF (NEW.NUMERO = 11) THEN EXCEPTION TESTE_NOTA_RECUSADA; END");
    // Whole rows are captured, hash columns included, so any leftover of the undone repair shows
    // up as a difference.
    const QStringList pessoas =
        linhas(QStringLiteral("SELECT * FROM CAD_PESSOA ORDER BY CADASTRO"));
    const QStringList notas =
        linhas(QStringLiteral("SELECT * FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"));

    executaEntrada(kMaiusculas, {true, true});

    const QStringList m = mensagens();
    // The question and then the error; the next lines index m[1], so a wrong count must stop the
    // test here.
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("nota recusada pelo teste")) &&
                m[1].contains(QStringLiteral("1/11")))
        << m[1].toStdString();
    EXPECT_FALSE(m[1].contains(QStringLiteral("Concluída"))) << m[1].toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM CAD_PESSOA ORDER BY CADASTRO")), pessoas);
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO")), notas);
    // Invoice 10 was not refused itself, yet its text and hash must both be back to the old pair;
    // restoring just one of them would fail this check.
    EXPECT_TRUE(hashNotaConfere(10));
}

}  // namespace suporte_pessoa_teste
}  // namespace zx::test
