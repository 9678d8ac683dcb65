// Banks 745 (Citibank) and 394 (BMC): the boleto side they share, their CNAB 400 remittances read
// back by the independent reader, their CNAB 400 returns (fixtures composed at the banks'
// positions, single fields broken to see each refusal) and a PDF boleto whose bars zbarimg reads.
#include "finance/boletos/banks/gbCob394.h"
#include "finance/boletos/banks/gbCob745.h"
#include "finance/boletos/gbCobranca.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace zx::test {
namespace {

// Takes day, month and year in the order the tests write them and turns them round for QDate,
// which wants the year first. The result is the TDataHora used by the titles and the file, where 0
// stands for no date.
TDataHora t745_data(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// The argument counts centavos in spite of the name: t745_reais(15025) is R$ 150,25. The factor is
// the number of TMoeda units in one centavo, computed first, so the whole product stays in
// integers.
TMoeda t745_reais(std::int64_t centavos_) {
    return centavos_ * (kUmReal / 100);
}

// Base title of the tests that print or write a remittance. Callers change fields after this call,
// since it overwrites what was there. TipoOcorrencia, discount, interest and IOF are not set, so
// they keep the defaults of a new TgbTitulo; the remittance tests expect the movement code to come
// out as "01" and the amounts as zeros.
void t745_preenche(TgbTitulo& t, const QString& banco) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t.Cedente.CodigoCedente = QStringLiteral("1234");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("5");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QStringLiteral("123");
    t.SeuNumero = QStringLiteral("PARC 1/3");
    t.NumeroDocumento = QStringLiteral("NF 1001");
    t.EspecieDocumento = edDuplicataMercantil;
    // One day after the file date that t745_remessa uses by default, so the header shows which of
    // the two was taken: 050325 from the title, 040325 from the file.
    t.DataProcessamento = t745_data(5, 3, 2025);
    // Emission, processing and due date differ from one another, so a date written into the wrong
    // field changes the text that the tests compare.
    t.DataDocumento = t745_data(1, 3, 2025);
    t.DataVencimento = t745_data(31, 3, 2025);
    t.ValorDocumento = t745_reais(15025);
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    // The accents are deliberate test data: the remittance has to carry this name in plain
    // capitals, padded with blanks to 40 positions.
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    // Street, number and complement are kept apart here and come out of the remittance joined in
    // one 40-position field, "RUA SAO JOAO 100 SALA 2" and blanks.
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
}

// Cuts a slice by the 1-based positions of the bank layouts, both ends included: (63, 76) becomes
// mid(62, 14). On a line that is too short the slice comes back shorter, so the comparison fails
// instead of reading past the end.
QString t745_pos(const QString& linha, int inicio, int fim) {
    return linha.mid(inicio - 1, fim - inicio + 1);
}

// ---------------------------------------------------------------- boleto side

TEST(Boleto745e394, DigitoCampoLivreECaixas) {
    // One own number and cedente with the check digit and the 25-digit free field expected from
    // them. The strings are plain ASCII, which is why QLatin1String is enough to compare them.
    struct Caso {
        const char* banco;
        const char* nosso_numero;
        const char* cedente;
        const char* digito_cedente;
        const char* digito;
        const char* campo_livre;
    };
    // The digits agree with modulo 11 using weights 2 to 9 from the right: 123 gives 3*2 + 2*3 +
    // 1*4 = 16, remainder 5, digit 11 - 5 = 6. Remainders 0 and 1 both give digit 0. The free
    // field is a 5, the cedente code in six digits, its digit (0 when empty), two zeros and the
    // own number in fifteen: 5 001234 5 00 000000000000123.
    const Caso casos[] = {
        {"745", "123", "1234", "5", "6", "5001234500000000000000123"},
        {"394", "123", "1234", "5", "6", "5001234500000000000000123"},
        {"745", "1", "1234", "5", "9", "5001234500000000000000001"},
        {"745", "5", "987654", "3", "1", "5987654300000000000000005"},  // remainder 10
        {"394", "6", "77", "", "0", "5000007700000000000000006"},       // remainder 1
        {"394", "12345678901234", "1", "0", "0", "5000001000012345678901234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nosso_numero);
        TgbTitulo t;
        // The fill comes first because it sets the same three fields that the case then replaces.
        t745_preenche(t, QLatin1String(c.banco));
        t.NossoNumero = QLatin1String(c.nosso_numero);
        t.Cedente.CodigoCedente = QLatin1String(c.cedente);
        t.Cedente.DigitoCodigoCedente = QLatin1String(c.digito_cedente);
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        const auto codigo = t.CodigoBarras();
        // A boleto's bars open with the three digits of the bank and the currency digit, 9 for the
        // real.
        EXPECT_EQ(codigo->Codigo.left(4), QLatin1String(c.banco) + QLatin1Char('9'));
        // The free field starts after 19 digits: bank 3, currency 1, check digit 1, due date
        // factor 4 and value 10. The remaining 25 of the 44 are the part each bank lays out for
        // itself.
        EXPECT_EQ(codigo->Codigo.mid(19), QLatin1String(c.campo_livre));

        // The bank class is found by its name at run time, "TgbBanco745" for instance. The
        // assertion after it ends the test before a null pointer could be used.
        const auto banco = cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(c.banco));
        ASSERT_TRUE(banco);
        // The starting texts are there to be overwritten: an "x" left in one of the first three
        // would show that FormatarBoleto had not filled it, and "DM" has to come back empty.
        QString agencia = QStringLiteral("x"), nosso = QStringLiteral("x"),
                carteira = QStringLiteral("x"), especie = QStringLiteral("DM");
        banco->FormatarBoleto(t, agencia, nosso, carteira, especie);
        // The agency keeps its zeros as typed, while the cedente code is printed neither padded
        // nor followed by its digit: "0057/1234" and not "0057/001234-5".
        EXPECT_EQ(agencia, QStringLiteral("0057/") + QLatin1String(c.cedente));
        // The printed own number has the same 15-digit width as in the bars, then its check digit:
        // 123 becomes "000000000000123-6".
        EXPECT_EQ(nosso, Formatar(QLatin1String(c.nosso_numero), 15, false, QLatin1Char('0')) +
                             QLatin1Char('-') + QLatin1String(c.digito));
        // The single character of the carteira is filled with blanks to three positions.
        EXPECT_EQ(carteira, QStringLiteral("1  "));
        EXPECT_EQ(especie, QString());
    }
}

// Checks the name each code resolves to, and which operations can be asked of the two bank classes
// by a text name. Whoever renames an operation has to change the string here as well, since the
// compiler does not tie the two together.
TEST(Boleto745e394, NomesEOperacoes) {
    TgbBanco citibank;
    citibank.DefineCodigo(QStringLiteral("745"));
    EXPECT_EQ(citibank.Nome(), QStringLiteral("CITIBANK"));
    TgbBanco bmc;
    bmc.DefineCodigo(QStringLiteral("394"));
    EXPECT_EQ(bmc.Nome(), QStringLiteral("BMC"));
    // 745 offers its writer, reader and texts by name; 394 keeps them to itself.
    const auto b745 = cria_classe_banco(QStringLiteral("TgbBanco745"));
    const auto b394 = cria_classe_banco(QStringLiteral("TgbBanco394"));
    ASSERT_TRUE(b745 && b394);
    for (const char* op : {"GerarRemessaCNAB400", "LerRetornoCNAB400", "VerificaOcorrenciaOriginal",
                           "VerificaMotivoRejeicaoComando"}) {
        // The loop has no trace of its own, so the operation is added to the message to tell which
        // name failed.
        EXPECT_TRUE(b745->Oferece(QLatin1String(op))) << op;
        EXPECT_FALSE(b394->Oferece(QLatin1String(op))) << op;
    }
    for (const char* op : {"GerarRemessa", "LerRetorno", "FormatarBoleto"})
        EXPECT_TRUE(b394->Oferece(QLatin1String(op))) << op;
}

// ---------------------------------------------------------------- remittance

struct T745Arquivo {
    // Message of the ErroBoleto caught while generating, empty when none was thrown.
    QString erro;
    // The value GeraArquivoRemessa returned. It stays false when the call ended in an exception.
    bool gerou = false;
    // Looked up on disk after the call whatever its outcome, so a refusal that left a file behind
    // can be told from one that left nothing.
    bool existe = false;
    // Lies inside the caller's temporary folder, so it can be opened only while that QTemporaryDir
    // is alive.
    QString caminho;
    // The lines read back, with header first and trailer last: title i stands at index i + 1.
    // Empty when no file was written.
    QStringList linhas;
};

using T745Ajuste = std::function<void(TgbTitulo&, int)>;

// Writes the remittance of `titulos` titles of the bank (each changed by `ajusta`) into `pasta`
// and reads the file back.
T745Arquivo t745_remessa(const QTemporaryDir& pasta, const char* banco, int titulos,
                         const T745Ajuste& ajusta, TLayoutArquivo layout = laCNAB400,
                         TDataHora data_arquivo = t745_data(4, 3, 2025)) {
    TgbCobranca cob;
    // The bank is part of the name, so remittances of both banks can share one folder without
    // overwriting each other.
    cob.NomeArquivo = pasta.filePath(QStringLiteral("remessa_%1.rem").arg(QLatin1String(banco)));
    cob.LayoutArquivo = layout;
    // Shows up in the 394 file as "000007" in the header and "007" in the trailer.
    cob.NumeroArquivo = 7;
    cob.DataArquivo = data_arquivo;
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        t745_preenche(t, QLatin1String(banco));
        // The change runs after the fill, so it wins over the base values. It also receives the
        // index, which lets a test spoil one title and leave the others as they are.
        ajusta(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    T745Arquivo a;
    a.caminho = cob.NomeArquivo;
    // Only the refusals announced as ErroBoleto become a message. Another kind of exception leaves
    // the function, and the test fails on it instead of taking it for a refusal.
    try {
        a.gerou = cob.GeraArquivoRemessa();
    } catch (const ErroBoleto& e) {
        a.erro = e.mensagem();
    }
    a.existe = QFile::exists(cob.NomeArquivo);
    if (a.existe)
        a.linhas = linhas_arquivo_banco(cob.NomeArquivo);
    // A line break at the end of the file may show up as one last empty line. It is dropped so
    // that the count is header, titles and trailer; a second empty line would stay and upset that
    // count.
    if (!a.linhas.isEmpty() && a.linhas.last().isEmpty())
        a.linhas.removeLast();
    return a;
}

TEST(Remessa745e394, LidaPeloLeitorIndependente) {
    // Two titles of 100,00 and 50,55, the file number 7.
    const auto ajusta = [](TgbTitulo& t, int i) {
        // The two values add up to 150,55, which the 394 trailer has to carry as "0000000015055".
        // As they differ, swapped titles would show too.
        t.ValorDocumento = i == 0 ? t745_reais(10000) : t745_reais(5055);
        t.NossoNumero = QString::number(123 + i);
        t.SeuNumero = QStringLiteral("PARC %1/2").arg(i + 1);
        // The second title takes the other side of each choice: a company as payer with a 14-digit
        // CNPJ, a discount with its date, interest and acceptance. The first keeps the defaults,
        // so the table can compare an empty field with a filled one.
        if (i == 1) {
            t.Sacado.TipoInscricao = tiPessoaJuridica;
            t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
            t.DataDesconto = t745_data(20, 3, 2025);
            t.ValorDesconto = t745_reais(250);
            t.ValorMoraJuros = t745_reais(15);
            t.AceiteDocumento = adSim;
        }
    };
    // One field of one record as the Python reader should return it, with the record type and
    // field named by the keys that reader uses.
    struct Campo {
        const char* banco;
        const char* registro;
        // Counts from 0 among the records of the same type, not among the lines: detail 0 is the
        // second line of the file and has sequence number 000002.
        int indice;
        const char* campo;
        // The whole field with its filling, so blanks on the right and zeros on the left are
        // checked together with the content.
        const char* esperado;
    };
    // One table for both banks; the loop below picks the rows of the bank in hand. It shows where
    // the layouts part: the own number has 12 digits in the 745 and 14 in the 394, and the totals
    // are checked in the 394 trailer. Amounts are centavos in 13 digits, so 50,55 is
    // "0000000005055".
    static const Campo campos[] = {
        {"745", "header", 0, "codigo_cedente", "1234                "},
        {"745", "header", 0, "nome_cedente", "ZENTORIX COMERCIO LTDA        "},
        {"745", "header", 0, "data_gravacao", "050325"},
        {"745", "header", 0, "uso_banco_109", "      "},
        {"745", "detalhe", 0, "tipo_inscricao_cedente", "02"},
        {"745", "detalhe", 0, "cpf_cnpj_cedente", "12345678000195"},
        {"745", "detalhe", 0, "codigo_cedente", "1234                "},
        {"745", "detalhe", 0, "seu_numero", "PARC 1/2                 "},
        {"745", "detalhe", 0, "nosso_numero", "000000000123"},
        {"745", "detalhe", 1, "nosso_numero", "000000000124"},
        {"745", "detalhe", 0, "carteira", "1"},
        {"745", "detalhe", 0, "codigo_movimento", "01"},
        {"745", "detalhe", 0, "numero_documento", "NF 1001   "},
        {"745", "detalhe", 0, "vencimento", "310325"},
        {"745", "detalhe", 0, "valor_titulo", "0000000010000"},
        {"745", "detalhe", 1, "valor_titulo", "0000000005055"},
        {"745", "detalhe", 0, "especie", "01"},
        {"745", "detalhe", 0, "aceite", "N"},
        {"745", "detalhe", 1, "aceite", "A"},
        {"745", "detalhe", 0, "data_emissao", "010325"},
        {"745", "detalhe", 0, "data_desconto", "000000"},
        {"745", "detalhe", 1, "data_desconto", "200325"},
        {"745", "detalhe", 1, "valor_desconto", "0000000000250"},
        {"745", "detalhe", 1, "valor_juros", "0000000000015"},
        {"745", "detalhe", 0, "tipo_inscricao_sacado", "01"},
        {"745", "detalhe", 0, "cpf_cnpj_sacado", "00012345678909"},
        {"745", "detalhe", 1, "tipo_inscricao_sacado", "02"},
        {"745", "detalhe", 1, "cpf_cnpj_sacado", "11222333000181"},
        {"745", "detalhe", 0, "nome_sacado", "JOSE DA CONCEICAO                       "},
        {"745", "detalhe", 0, "endereco_sacado", "RUA SAO JOAO 100 SALA 2                 "},
        {"745", "detalhe", 0, "bairro_sacado", "CENTRO      "},
        {"745", "detalhe", 0, "cep_sacado", "89140000"},
        {"745", "detalhe", 0, "cidade_sacado", "IBIRAMA        "},
        {"745", "detalhe", 0, "uf_sacado", "SC"},
        {"745", "detalhe", 0, "sequencial", "000002"},
        {"745", "detalhe", 1, "sequencial", "000003"},
        {"745", "trailer", 0, "sequencial", "000004"},
        {"394", "header", 0, "numero_arquivo", "000007"},
        {"394", "header", 0, "data_gravacao", "050325"},
        {"394", "detalhe", 0, "nosso_numero", "00000000000123"},
        {"394", "detalhe", 0, "uso_banco_077", "                               "},
        {"394", "detalhe", 0, "instrucoes", "0000"},
        {"394", "detalhe", 0, "valor_titulo", "0000000010000"},
        {"394", "detalhe", 1, "data_desconto", "200325"},
        {"394", "detalhe", 0, "uso_banco_392", "  "},
        {"394", "trailer", 0, "tipo_registro", "91"},
        {"394", "trailer", 0, "quantidade_titulos", "00000002"},
        {"394", "trailer", 0, "valor_total", "0000000015055"},
        {"394", "trailer", 0, "numero_arquivo", "007"},
        {"394", "trailer", 0, "sequencial", "000004"},
    };
    for (const char* banco : {"745", "394"}) {
        SCOPED_TRACE(banco);
        QTemporaryDir pasta;
        const T745Arquivo a = t745_remessa(pasta, banco, 2, ajusta);
        ASSERT_EQ(a.erro, QString());
        // Header, two details and trailer.
        ASSERT_EQ(a.linhas.size(), 4);
        const SaidaPrograma lido =
            roda_python("tests/support/cnab/leitor_cnab.py",
                        {QStringLiteral("--banco"), QLatin1String(banco),
                         QStringLiteral("--layout"), QStringLiteral("400"),
                         QStringLiteral("--arquivo"), QStringLiteral("remessa"), a.caminho});
        // The reader's error text goes into the message, because without it an exit code alone
        // would not tell which line or field it refused.
        ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
        // Output that is not JSON gives an empty object here instead of an exception. The record
        // count checked below then fails, so it cannot pass unnoticed.
        const QJsonObject json = QJsonDocument::fromJson(lido.saida).object();
        for (const Campo& c : campos) {
            // Compares the characters; == on two const char* would compare their addresses.
            if (qstrcmp(c.banco, banco) != 0)
                continue;
            SCOPED_TRACE(std::string(c.registro) + "." + c.campo);
            const auto registros = registros_lidos(json, c.registro);
            // Has to be fatal, since the next line indexes the list. The cast keeps the comparison
            // between signed numbers.
            ASSERT_GT(int(registros.size()), c.indice);
            EXPECT_EQ(campo_lido(registros[c.indice], c.campo), QLatin1String(c.esperado));
        }
    }
}

// Checks by position, without the Python reader, the parts that frame a file: one title makes
// three lines of 400, numbered from 000001 in positions 395 to 400. The last part looks at the
// trailer of the 745 and at the date the header falls back to.
TEST(Remessa745e394, UmTituloEmTresLinhasDe400) {
    for (const char* banco : {"745", "394"}) {
        SCOPED_TRACE(banco);
        QTemporaryDir pasta;
        const T745Arquivo a = t745_remessa(pasta, banco, 1, [](TgbTitulo&, int) {});
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 3);
        for (const QString& l : a.linhas)
            EXPECT_EQ(l.size(), 400);
        EXPECT_EQ(t745_pos(a.linhas[0], 1, 26), QStringLiteral("01REMESSA01COBRANCA       "));
        // These 32 positions are the bank code (77-79), its name filled to 15 (80-94), the date
        // (95-100) and a fixed ending. The date is the title's processing date, 5 March, and not
        // the file's.
        EXPECT_EQ(t745_pos(a.linhas[0], 77, 108),
                  QLatin1String(banco) +
                      (qstrcmp(banco, "745") == 0 ? QStringLiteral("CITIBANK       ")
                                                  : QStringLiteral("BMC            ")) +
                      QStringLiteral("05032501600BPI"));
        EXPECT_EQ(t745_pos(a.linhas[0], 395, 400), QStringLiteral("000001"));
        EXPECT_EQ(t745_pos(a.linhas[1], 395, 400), QStringLiteral("000002"));
        EXPECT_EQ(t745_pos(a.linhas[2], 395, 400), QStringLiteral("000003"));
    }
    QTemporaryDir pasta;
    const T745Arquivo a = t745_remessa(pasta, "745", 1, [](TgbTitulo&, int) {});
    ASSERT_EQ(a.linhas.size(), 3);
    // 1 + 393 + 6 = 400 positions: the 745 trailer is blank between its type and its sequence
    // number, with no count or total like those of the 394.
    EXPECT_EQ(a.linhas[2],
              QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000003"));
    // A title without processing date (the batch window fills none) takes the file's date.
    const T745Arquivo sem_data =
        t745_remessa(pasta, "394", 1, [](TgbTitulo& t, int) { t.DataProcessamento = 0; });
    ASSERT_EQ(sem_data.linhas.size(), 3);
    // The file date is the default argument of t745_remessa, 4 March 2025, one day before the
    // processing date of the base title.
    EXPECT_EQ(t745_pos(sem_data.linhas[0], 95, 100), QStringLiteral("040325"));
}

// The title the bank registers is the one the payer's bars carry: the own number of the bars
// (their last 15 digits) and the remittance's own-number field, a number in the banks' layouts
// (745: 65-76, 394: 63-76), name one number; a wider number with leading zeros still fits.
TEST(Remessa745e394, NossoNumeroDaRemessaEODasBarras) {
    struct Caso {
        const char* banco;
        // Positions of the own-number field in the detail, 1-based and both included, as t745_pos
        // takes them.
        int inicio, fim;
    };
    // The third number is 15 characters wide with 12 significant digits, 987654321098. It
    // therefore fills the 12 positions of the 745 exactly once its zeros are dropped.
    const QStringList nossos{QStringLiteral("123"), QStringLiteral("98765"), QStringLiteral("000987654321098")};
    for (const Caso& c : {Caso{"745", 65, 76}, Caso{"394", 63, 76}}) {
        SCOPED_TRACE(c.banco);
        QTemporaryDir pasta;
        const T745Arquivo a = t745_remessa(pasta, c.banco, static_cast<int>(nossos.size()),
                                           [&nossos](TgbTitulo& t, int i) { t.NossoNumero = nossos[i]; });
        ASSERT_TRUE(a.gerou) << a.erro.toStdString();
        // The two extra lines are header and trailer. Checked before the loop because the loop
        // reads linhas[i + 1].
        ASSERT_EQ(a.linhas.size(), nossos.size() + 2);
        for (int i = 0; i < nossos.size(); ++i) {
            SCOPED_TRACE(i);
            // The bars come from a second title with the same data, so the file and the bars are
            // computed separately and meet only in the comparison.
            TgbTitulo t;
            t745_preenche(t, QLatin1String(c.banco));
            t.NossoNumero = nossos[i];
            const QString barras = t.CodigoBarras()->Codigo;
            ASSERT_EQ(barras.size(), 44);
            // The + 1 steps over the header.
            const QString campo = t745_pos(a.linhas[i + 1], c.inicio, c.fim);
            bool ok = false;
            // Both sides are compared as numbers because their widths differ: a 12- or 14-digit
            // field against the 15 digits that start at index 29 of the 44. Compared as text, the
            // extra zeros would make equal numbers look different.
            EXPECT_EQ(campo.toLongLong(&ok), barras.mid(29, 15).toLongLong()) << campo.toStdString();
            // toLongLong gives 0 for text that is no number, so the flag is what tells an
            // unreadable field from a field of zeros.
            EXPECT_TRUE(ok) << campo.toStdString();
        }
    }
}

// Each case makes at most one small change to the base title and looks at one slice of its detail
// line. The same change may have a different outcome in each bank, so a case belongs to the bank
// it names.
TEST(Remessa745e394, CodigosDoDetalhe) {
    struct Caso {
        const char* banco;
        const char* nome;
        // A plain function pointer is enough because the lambdas of this table capture nothing.
        void (*ajusta)(TgbTitulo&);
        int inicio, fim;
        const char* esperado;
    };
    // The filling depends on the field: the state "P" is set to the right as " P", while the CEP
    // 1234 is completed on the right to "12340000". The own number is looked at from 63 in both
    // banks, although the 745 field starts at 65, so its two leading positions are seen to be
    // zeros. In the last case 1005050 units are 10050.5 centavos, which round up to 10051.
    const Caso casos[] = {
        {"745", "nosso número com zeros antes", [](TgbTitulo&) {}, 63, 76, "00000000000123"},
        {"394", "nosso número com zeros antes", [](TgbTitulo&) {}, 63, 76, "00000000000123"},
        {"745", "nosso número cheio",
         [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("987654321098"); }, 65, 76,
         "987654321098"},
        {"745", "zeros de 77 a 107", [](TgbTitulo&) {}, 77, 107, "0000000000000000000000000000000"},
        {"745", "abatimento", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederAbatimento; },
         109, 110, "04"},
        {"745", "protesto", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; }, 109, 110,
         "09"},
        {"394", "baixa", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 109, 110, "02"},
        {"394", "cancelar abatimento",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarAbatimento; }, 109, 110, "05"},
        {"394", "alterar vencimento",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarVencimento; }, 109, 110, "06"},
        {"394", "cancelar protesto",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto; }, 109, 110,
         "10"},
        {"394", "conceder desconto",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; }, 109, 110, "18"},
        {"394", "cancelar desconto",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarDesconto; }, 109, 110, "19"},
        {"745", "outros documentos", [](TgbTitulo& t) { t.EspecieDocumento = edOutros; }, 148, 149,
         "07"},
        // a kind without a code of its own goes as "other documents"
        {"745", "recibo", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, 148, 149, "07"},
        {"394", "nota promissória", [](TgbTitulo& t) { t.EspecieDocumento = edNotaPromissoria; },
         148, 149, "07"},
        {"745", "cedente outro", [](TgbTitulo& t) { t.Cedente.TipoInscricao = tiOutro; }, 2, 3,
         "03"},
        {"394", "sacado outro", [](TgbTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 219, 220,
         "03"},
        {"745", "estado de uma letra",
         [](TgbTitulo& t) { t.Sacado.Endereco.Estado = QStringLiteral("P"); }, 350, 351, " P"},
        {"745", "CEP curto", [](TgbTitulo& t) { t.Sacado.Endereco.CEP = QStringLiteral("1234"); },
         327, 334, "12340000"},
        {"745", "sem desconto", [](TgbTitulo&) {}, 174, 179, "000000"},
        {"745", "juros, IOF e abatimento",
         [](TgbTitulo& t) {
             // Three amounts in one case, to prove their places in a row: interest 1,50 in
             // 161-173, discount date in 174-179, discount in 180-192, IOF 0,01 in 193-205 and
             // abatement 10,00 in 206-218. The discount stays zero between filled neighbours, so a
             // field shifted by one position would show.
             t.ValorMoraJuros = t745_reais(150);
             t.ValorIOF = t745_reais(1);
             t.ValorAbatimento = t745_reais(1000);
         },
         161, 218,
         "0000000000150"
         "000000"
         "0000000000000"
         "0000000000001"
         "0000000001000"},
        {"745", "fim do detalhe", [](TgbTitulo&) {}, 392, 394, "009"},
        {"394", "fim do detalhe", [](TgbTitulo&) {}, 392, 394, "  9"},
        {"745", "meio centavo arredondado", [](TgbTitulo& t) { t.ValorDocumento = 1005050; }, 127,
         139, "0000000010051"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nome);
        QTemporaryDir pasta;
        const T745Arquivo a =
            t745_remessa(pasta, c.banco, 1, [&](TgbTitulo& t, int) { c.ajusta(t); });
        ASSERT_EQ(a.erro, QString());
        ASSERT_EQ(a.linhas.size(), 3);
        EXPECT_EQ(t745_pos(a.linhas[1], c.inicio, c.fim), QLatin1String(c.esperado));
    }
}

// A refused remittance must give the exact message, return no success and leave no file. Most
// cases spoil the second title, so the refusal comes although a good title stands before it.
TEST(Remessa745e394, RemessasRecusadasSemArquivo) {
    struct Caso {
        const char* banco;
        const char* nome;
        // A std::function here, unlike the table before, because no_segundo returns a lambda that
        // captures.
        T745Ajuste ajusta;
        TLayoutArquivo layout;
        const char* mensagem;
        // Cases that leave it out get the usual file date. The case without processing date sets
        // it to 0, since otherwise the header would take the file's date and there would be
        // nothing to refuse.
        TDataHora data_arquivo = t745_data(4, 3, 2025);
    };
    // Wraps a change so that it reaches the title of index 1 alone. The pointer f is captured by
    // value, as the returned function is called long after this call has ended.
    const auto no_segundo = [](void (*f)(TgbTitulo&)) {
        return T745Ajuste([f](TgbTitulo& t, int i) {
            if (i == 1)
                f(t);
        });
    };
    const Caso casos[] = {
        {"745", "título de outro banco no segundo", no_segundo([](TgbTitulo& t) {
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("341"));
         }),
         laCNAB400, "Titulo não pertence ao banco 745 - CITIBANK"},
        {"394", "título de outro banco no segundo", no_segundo([](TgbTitulo& t) {
             // The two banks share most of their layout, yet a 745 title is still refused in a 394
             // file.
             t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("745"));
         }),
         laCNAB400, "Titulo não pertence ao banco 394 - BMC"},
        {"745", "baixa, que o banco não recebe",
         no_segundo([](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }), laCNAB400,
         "Ocorrência inválida em remessa - Nosso número: 123"},
        {"394", "dispensar juros, que o banco não recebe",
         no_segundo([](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }), laCNAB400,
         "Ocorrência inválida em remessa - Nosso número: 123"},
        {"745", "sem vencimento", no_segundo([](TgbTitulo& t) { t.DataVencimento = 0; }), laCNAB400,
         "Data de vencimento não informada em remessa - Nosso número: 123"},
        {"394", "sem emissão", no_segundo([](TgbTitulo& t) { t.DataDocumento = 0; }), laCNAB400,
         "Data de emissão não informada em remessa - Nosso número: 123"},
        {"745", "sem data de processamento nem do arquivo",
         [](TgbTitulo& t, int) { t.DataProcessamento = 0; }, laCNAB400,
         "Data de processamento não informada em remessa - Nosso número: 123", 0},
        {"745", "nosso número de 13 posições",
         no_segundo([](TgbTitulo& t) { t.NossoNumero = QStringLiteral("1234567890123"); }),
         laCNAB400,
         "Nosso número com mais de 12 posições em remessa - Nosso número: 1234567890123"},
        {"394", "nosso número de 15 posições",
         no_segundo([](TgbTitulo& t) { t.NossoNumero = QStringLiteral("123456789012345"); }),
         laCNAB400,
         "Nosso número com mais de 14 posições em remessa - Nosso número: 123456789012345"},
        {"745", "valor de cem bilhões",
         no_segundo([](TgbTitulo& t) { t.ValorDocumento = t745_reais(10'000'000'000'000); }),
         laCNAB400, "Valor acima do limite do arquivo remessa - Nosso número: 123"},
        {"394", "soma de cem bilhões",
         [](TgbTitulo& t, int) { t.ValorDocumento = t745_reais(5'000'000'000'000); }, laCNAB400,
         "A soma dos valores da remessa passa de 99.999.999.999,99: divida os títulos em mais de "
         "um arquivo"},
        {"394", "desconto negativo", no_segundo([](TgbTitulo& t) { t.ValorDesconto = -1; }),
         laCNAB400, "Valor negativo em remessa - Nosso número: 123"},
        // A layout the bank does not write is refused naming bank and layout.
        {"745", "CNAB 240", [](TgbTitulo&, int) {}, laCNAB240,
         "A geração de arquivo remessa no layout CNAB 240 não está disponível para o banco 745 (CITIBANK). "
         "Escolha um layout que o banco aceite."},
        {"394", "outro layout", [](TgbTitulo&, int) {}, laOutro,
         "Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do banco 394 (BMC)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nome);
        QTemporaryDir pasta;
        const T745Arquivo a = t745_remessa(pasta, c.banco, 2, c.ajusta, c.layout, c.data_arquivo);
        // The messages have accents and the source is UTF-8, so they go through fromUtf8.
        // QLatin1String would turn each accented letter into two characters and the texts would
        // not match.
        EXPECT_EQ(a.erro, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(a.gerou);
        // Checked apart from the result, because a file begun and then abandoned could still be
        // sent to the bank by mistake.
        EXPECT_FALSE(a.existe);
    }
}

// ---------------------------------------------------------------- return

QStringList t745_fixture(const char* nome) {
    // The fixtures are found through ZX_SOURCE_DIR, which has to be set in the environment of the
    // test run. Without it the path would start at the root of the disk.
    return linhas_arquivo_banco(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                QStringLiteral("/tests/fixtures/cnab/retorno745_394/") +
                                QLatin1String(nome));
}

// The message of a refusal, empty when the file was read.
QString t745_le(TgbCobranca& cob, const char* banco, const QStringList& linhas) {
    // The lines are handed over directly and no file of this name is opened. The name matters for
    // the messages that quote it, such as the refusal of a remittance given as a return.
    cob.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        cob.LerRetorno(QLatin1String(banco), linhas);
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return {};
}

// Writes a text over a line of the file at a 1-based position.
QStringList t745_troca(QStringList linhas, int linha, int posicao, const char* texto) {
    linhas[linha].replace(posicao - 1, int(qstrlen(texto)), QLatin1String(texto));
    return linhas;
}

// Gives the bank's own text for one reason code, written with two digits. The reading test uses it
// to check which reasons were joined and in which order; the wording itself is pinned in
// TextosDeOcorrenciaEDeRejeicao.
QString t745_motivo(int codigo) {
    TgbBanco745 banco;
    return banco.VerificaMotivoRejeicaoComando(
        QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')));
}

TEST(Retorno745, TitulosLidosComOcorrenciasMotivosValoresEDatas) {
    TgbCobranca cob;
    // Set beforehand to a value the reader has no reason to produce, so that finding 3 afterwards
    // proves it was left alone.
    cob.NumeroArquivo = 3;
    ASSERT_EQ(t745_le(cob, "745", t745_fixture("bom_745.ret")), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, t745_data(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 3);     // this bank's return carries no file number
    ASSERT_EQ(cob.Titulos.Count(), 10);  // the record of type 2 is passed over

    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO/PAGAMENTO"));
    EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("745"));
    // The 745 return yields an agency of five digits. The 394 one gives four, and the account
    // digit separately.
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    // Text fields keep the blanks that fill them, 25 positions here. Code that looks a title up by
    // SeuNumero has to allow for them.
    EXPECT_EQ(pago.SeuNumero, QStringLiteral("PARC 2                   "));
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("100000000021"));
    EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF 1002   "));
    EXPECT_EQ(pago.Carteira, QStringLiteral("1"));
    EXPECT_EQ(pago.ValorDocumento, t745_reais(10150));
    EXPECT_EQ(pago.ValorDespesaCobranca, t745_reais(235));
    EXPECT_EQ(pago.ValorIOF, t745_reais(12));
    EXPECT_EQ(pago.ValorAbatimento, t745_reais(100));
    EXPECT_EQ(pago.ValorDesconto, t745_reais(50));
    EXPECT_EQ(pago.ValorMoraJuros, t745_reais(150));
    // Zero even in a paid title of this bank; the 394 return does fill this amount.
    EXPECT_EQ(pago.ValorOutrosCreditos, 0);
    EXPECT_EQ(pago.DataOcorrencia, t745_data(12, 3, 2025));
    EXPECT_EQ(pago.DataCredito, t745_data(12, 3, 2025));
    // The reason field is kept as it came, 20 blanks, while its description is empty: no reason is
    // no text.
    EXPECT_EQ(pago.MotivoRejeicaoComando, QString(20, QLatin1Char(' ')));
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QString());

    struct Caso {
        int indice;
        const char* codigo;
        TTipoOcorrencia tipo;
        const char* texto;
        // Without the blanks that complete the 20 positions; the comparison below adds them.
        const char* motivo;
        QString descricao_motivo;
    };
    // The reason field is read in pairs: "2224" gives the texts of 22 and 24 in that order, "  22"
    // skips the blank pair, and "0105" has no known code and gives no text. Occurrences 99, 45 and
    // 01 have no text at this bank; their titles are still read, as toRetornoOutrasOcorrencias.
    const Caso casos[] = {
        {1, "02", toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA", "", {}},
        {2, "03", toRetornoRegistroRecusado, "03-TRANSAÇÃO REJEITADA", "2224",
         t745_motivo(22) + t745_motivo(24)},
        {3, "99", toRetornoOutrasOcorrencias, "", "", {}},
        {4, "45", toRetornoOutrasOcorrencias, "", "", {}},
        {5, "15", toRetornoLiquidadoEmCartorio, "15-PAGO EM CARTÓRIO", "", {}},
        {6, "10", toRetornoBaixado, "10-BAIXA", "", {}},
        {7, "03", toRetornoRegistroRecusado, "03-TRANSAÇÃO REJEITADA", "  22", t745_motivo(22)},
        {8, "03", toRetornoRegistroRecusado, "03-TRANSAÇÃO REJEITADA", "0105", {}},
        {9, "01", toRetornoOutrasOcorrencias, "", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        const TgbTitulo& t = cob.Titulos.Items(c.indice);
        EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(c.codigo));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(c.motivo).leftJustified(20));
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, c.descricao_motivo);
        // each detail starts afresh: nothing of the paid title before
        EXPECT_EQ(t.ValorMoraJuros, 0);
        EXPECT_EQ(t.ValorIOF, 0);
    }
    // One day before the first title's credit, so the date is seen to come from the title's own
    // line and not from the header.
    EXPECT_EQ(cob.Titulos.Items(5).DataCredito, t745_data(11, 3, 2025));
    // The last detail still has its own number, so passing over the type 2 record neither lost nor
    // shifted a title.
    EXPECT_EQ(cob.Titulos.Items(9).NossoNumero, QStringLiteral("100000000030"));
}

// Asks the bank object for the texts directly, without a file, so that codes a return would not
// bring can be tried as well.
TEST(Retorno745, TextosDeOcorrenciaEDeRejeicao) {
    TgbBanco745 banco;
    // A code without text gives an empty string and no error, even when it is blank or has
    // letters. Refusing such codes is left to the reading of the file, where a blank occurrence
    // stops it.
    const std::pair<const char*, const char*> ocorrencias[] = {
        {"06", "06-LIQUIDAÇÃO/PAGAMENTO"},
        {"11", "11-Em Ser (a vencer)"},
        {"53", "53-CUSTO DE SUSTAÇÃO"},
        {"99", ""},
        {"45", ""},
        {"  ", ""},
        {"X1", ""},
    };
    for (const auto& [codigo, texto] : ocorrencias)
        EXPECT_EQ(banco.VerificaOcorrenciaOriginal(QLatin1String(codigo)), QString::fromUtf8(texto))
            << codigo;
    // Each text ends in a blank, which is what separates it from the next when several are joined.
    // Expected strings need it as well.
    const QString v22 = QStringLiteral("22-Número bancário inválido (pos 63) ");
    const QString v24 = QStringLiteral("24-Código de carteira inválido (pos 108) ");
    // Ten codes of two positions make the 20 of the field. In the 22-character case, 24 stands at
    // positions 19 and 20 and counts, while 22 comes after them and is ignored. A field with a
    // single code is accepted too.
    const std::pair<const char*, QString> motivos[] = {
        {"2224                ", v22 + v24},
        {"  22                ", v22},
        {"0105                ", {}},
        {"                    ", {}},
        // the last of the ten codes counts, anything after the twentieth position does not
        {"                  2422", v24},
        {"46", QStringLiteral("46-Cep inválido (pos 330) ")},
        {"97", QStringLiteral("97-Falta data de desconto em alteração desta data. Mantendo o "
                              "vencimento original ")},
    };
    for (const auto& [campo, texto] : motivos)
        EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QLatin1String(campo)), texto) << campo;
}

TEST(Retorno394, TitulosLidosComOcorrenciasDoBancoENumeroDoArquivo) {
    TgbCobranca cob;
    ASSERT_EQ(t745_le(cob, "394", t745_fixture("bom_394.ret")), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, t745_data(12, 3, 2025));
    // Read from the header, where the 394 carries the file number in positions 109 to 114.
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 8);

    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação normal"));
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("10000000000021"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("394"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, QStringLiteral("5"));
    EXPECT_EQ(pago.ValorDocumento, t745_reais(10150));
    EXPECT_EQ(pago.ValorOutrosCreditos, t745_reais(77));
    EXPECT_EQ(pago.ValorMoraJuros, t745_reais(150));
    EXPECT_EQ(pago.DataCredito, t745_data(12, 3, 2025));

    // Exactly 50 characters, the full width of the 394 reason field, so no filling is added. This
    // bank sends the reason as text, not as codes to be looked up.
    const QString recusa = QStringLiteral("CEP DO SACADO INVALIDO - VERIFIQUE O ENDERECO 0042");
    struct Caso {
        int indice;
        TTipoOcorrencia tipo;
        const char* texto;
        QString motivo;
    };
    // Index 6 and 7 have the same kind by different ways: 59 has a text in the bank's table and
    // means others, while the last code has no text.
    const Caso casos[] = {
        {1, toRetornoRegistroConfirmado, "02-Entrada confirmada", QString(50, QLatin1Char(' '))},
        {2, toRetornoRegistroRecusado, "03-Transação rejeitada", recusa},
        {3, toRetornoRecebimentoInstrucaoBaixar, "47-Pedido de baixa acatado",
         QString(50, QLatin1Char(' '))},
        {4, toRetornoLiquidadoParcialmente, "42-Liquidação parcial", QString(50, QLatin1Char(' '))},
        {5, toRetornoLiquidadoPorConta, "07-Liquidação por conta", QString(50, QLatin1Char(' '))},
        {6, toRetornoOutrasOcorrencias, "59-Outros", QString(50, QLatin1Char(' '))},
        {7, toRetornoOutrasOcorrencias, "", QString(50, QLatin1Char(' '))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        const TgbTitulo& t = cob.Titulos.Items(c.indice);
        EXPECT_EQ(t.TipoOcorrencia, c.tipo);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.MotivoRejeicaoComando, c.motivo);
        // The same text in both fields, since the 394 reason needs no translation. Even the 50
        // blanks of an empty reason are repeated, where the 745 would give an empty description.
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, c.motivo);
        // The paid title before these had 0,77 here; zero shows that the amount was not carried
        // over from it.
        EXPECT_EQ(t.ValorOutrosCreditos, 0);
    }
}

// The kinds follow each bank's own texts: a payment is never taken for a change of data, nor an
// entry confirmation for a write-off.
TEST(Retorno745e394, TiposDeOcorrenciaSeguemOsTextosDoBanco) {
    struct Caso {
        const char* banco;
        const char* codigo;
        TTipoOcorrencia tipo;
    };
    // Several codes may lead to one kind: 06, 16, 17 and 86 of the 394 are all settled. The same
    // event may also have different codes, as a write-off is 10 at the 745 and 09 at the 394, so
    // the two tables cannot be merged.
    const Caso casos[] = {
        {"745", "02", toRetornoRegistroConfirmado},
        {"745", "03", toRetornoRegistroRecusado},
        {"745", "06", toRetornoLiquidado},
        {"745", "10", toRetornoBaixado},
        {"745", "12", toRetornoAbatimentoConcedido},
        {"745", "14", toRetornoVencimentoAlterado},
        {"745", "15", toRetornoLiquidadoEmCartorio},
        {"745", "23", toRetornoEncaminhadoACartorio},
        {"745", "34", toRetornoRetiradoDeCartorio},
        {"745", "52", toRetornoDespesasProtesto},
        {"394", "02", toRetornoRegistroConfirmado},
        {"394", "03", toRetornoRegistroRecusado},
        {"394", "06", toRetornoLiquidado},
        {"394", "08", toRetornoLiquidadoSaldoRestante},
        {"394", "09", toRetornoBaixado},
        {"394", "15", toRetornoLiquidadoEmCartorio},
        {"394", "16", toRetornoLiquidado},
        {"394", "17", toRetornoLiquidado},
        {"394", "21", toRetornoLiquidadoSemRegistro},
        {"394", "22", toRetornoAlteracaoDadosNovaEntrada},
        {"394", "46", toRetornoBaixaPorProtesto},
        {"394", "50", toRetornoComandoRecusado},
        {"394", "86", toRetornoLiquidado},
        {"394", "88", toRetornoLiquidadoSemRegistro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.codigo);
        const auto banco = cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(c.banco));
        ASSERT_TRUE(banco);
        // Kept in a variable because the iterator found in it is used until the end of the turn.
        const auto tabela = banco->TabelaOcorrencias();
        const auto o = std::find_if(tabela.begin(), tabela.end(), [&](const OcorrenciaBanco& x) {
            return x.codigo == QLatin1String(c.codigo);
        });
        // Fatal, as the lines below dereference the iterator.
        ASSERT_NE(o, tabela.end());
        EXPECT_EQ(o->tipo, c.tipo) << o->texto.toStdString();
        EXPECT_EQ(o->layout, laCNAB400);
        // the text read from a file is the table's own
        TgbCobranca cob;
        const char* fixture = qstrcmp(c.banco, "745") == 0 ? "bom_745.ret" : "bom_394.ret";
        // The code replaces positions 109 and 110 of the first detail in a good fixture. The file
        // must still be read without a refusal, and its first title must then agree with the row
        // found in the table.
        ASSERT_EQ(t745_le(cob, c.banco, t745_troca(t745_fixture(fixture), 1, 109, c.codigo)),
                  QString());
        EXPECT_EQ(cob.Titulos.Items(0).TipoOcorrencia, c.tipo);
        EXPECT_EQ(cob.Titulos.Items(0).DescricaoOcorrenciaOriginal, o->texto);
    }
}

// Each case gives the exact message and also what remains in the TgbCobranca after it. A refusal
// in the middle of a file does not undo the titles read before, so a caller must look at the
// message and not at the count alone.
TEST(Retorno745e394, ArquivosRecusadosOuSomenteReconhecidos) {
    const QStringList b745 = t745_fixture("bom_745.ret");
    const QStringList b394 = t745_fixture("bom_394.ret");
    QStringList sem_trailer = b745;
    sem_trailer.removeLast();
    QStringList linha_curta = b394;
    // Takes one character from the fourth line, leaving 399. The two details above it are whole
    // and get read first.
    linha_curta[3].chop(1);
    struct Caso {
        const char* banco;
        const char* nome;
        QStringList linhas;
        const char* mensagem;
        int titulos;
        TLayoutArquivo layout;
    };
    const Caso casos[] = {
        {"745", "240 reconhecido", {QString(240, QLatin1Char('0'))}, "O arquivo é um retorno CNAB 240 (registros de 240 posições) e o retorno deste banco é lido somente no layout CNAB 400: nenhum título foi lido", 0, laCNAB240},
        {"394", "240 reconhecido", {QString(240, QLatin1Char('0'))}, "O arquivo é um retorno CNAB 240 (registros de 240 posições) e o retorno deste banco é lido somente no layout CNAB 400: nenhum título foi lido", 0, laCNAB240},
        {"745", "vazio", {}, "O retorno está vazio. Não há dados para processar", 0, laCNAB400},
        {"394", "cabeçalho e trailer", {b394.first(), b394.last()},
         "O arquivo de retorno do banco 394 não traz nenhum título (nenhum registro de detalhe): nenhum título foi lido",
         0, laCNAB400},
        {"394",
         "399",
         {QString(399, QLatin1Char('0'))},
         "Tamanho de registro inválido: 399",
         0,
         laOutro},
        {"745", "outro banco", t745_troca(b745, 0, 77, "341"),
         "Este não é um retorno de cobrança do banco 745 - CITIBANK", 0, laCNAB400},
        {"394", "retorno do 745", b745, "Este não é um retorno de cobrança do banco 394 - BMC", 0,
         laCNAB400},
        {"745", "remessa", t745_troca(b745, 0, 2, "1REMESSA"),
         "retorno.ret não é um arquivo de retorno de cobrança com layout CNAB400", 0, laCNAB400},
        // the last detail is read, and the missing trailer refused
        {"745", "sem trailer", sem_trailer, "Linha 12: o retorno termina sem o trailer do arquivo",
         10, laCNAB400},
        {"394", "linha de 399", linha_curta, "Linha 4: tamanho de registro inválido: 399", 2,
         laCNAB400},
        {"745", "valor em branco", t745_troca(b745, 2, 153, "             "),
         "Linha 3: o campo Valor do título (posições 153 a 165) não é um número: \"             \"",
         1, laCNAB400},
        {"394", "juros em letras", t745_troca(b394, 1, 267, "00000000001X0"),
         "Linha 2: o campo Juros de mora (posições 267 a 279) não é um número: \"00000000001X0\"",
         0, laCNAB400},
        {"745", "ocorrência em branco", t745_troca(b745, 3, 109, "  "),
         "Linha 4: o campo Código de ocorrência (posições 109 a 110) não é um número: \"  \"", 2,
         laCNAB400},
        {"745", "motivo em letras", t745_troca(b745, 3, 304, "2A"),
         "Linha 4: o campo Motivo de rejeição (posições 304 a 305) não é um número: \"2A\"", 2,
         laCNAB400},
        {"745", "data inválida", t745_troca(b745, 1, 111, "310225"),
         "Linha 2: o campo Data da ocorrência (posições 111 a 116) não é uma data válida: "
         "\"310225\"",
         0, laCNAB400},
        {"394", "número do arquivo em branco", t745_troca(b394, 0, 109, "      "),
         "Linha 1: o campo Número do arquivo de retorno (posições 109 a 114) não é um número: "
         "\"      \"",
         0, laCNAB400},
        {"394", "outros créditos em branco", t745_troca(b394, 1, 280, "             "),
         "Linha 2: o campo Outros créditos (posições 280 a 292) não é um número: "
         "\"             \"",
         0, laCNAB400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nome);
        TgbCobranca cob;
        EXPECT_EQ(t745_le(cob, c.banco, c.linhas), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cob.Titulos.Count(), c.titulos);
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
    }
    // Given to the CNAB 400 reader itself, a header of another size is refused by its own size
    // check, before anything is read of it.
    QStringList longo = b745;
    // One blank more makes 401 positions, the nearest size above the right one; the other case
    // takes the nearest below.
    longo[0] += QLatin1Char(' ');
    const std::pair<QStringList, const char*> tamanhos[] = {
        {longo, "Tamanho de registro diferente de 400 bytes. Tamanho = 401 bytes"},
        {{QString(399, QLatin1Char('0'))},
         "Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"},
    };
    for (const auto& [linhas, mensagem] : tamanhos) {
        SCOPED_TRACE(mensagem);
        TgbCobranca cob;
        TgbBanco745 banco;
        try {
            banco.LerRetornoCNAB400(cob, linhas);
            // Reached only if the call returned without an exception, which would otherwise let
            // the test pass with nothing checked.
            ADD_FAILURE() << "lido";
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), QLatin1String(mensagem));
        }
        // The layout is still laOutro, so the refusal came before the reader recorded CNAB 400.
        EXPECT_EQ(cob.LayoutArquivo, laOutro);
    }
}

TEST(Retorno745e394, DatasDeDoisDigitosEDataZero) {
    struct Caso {
        const char* banco;
        int linha, posicao;
        const char* data;
        TDataHora esperada;
    };
    const Caso casos[] = {
        {"745", 0, 95, "311269", t745_data(31, 12, 2069)},
        {"394", 0, 95, "010170", t745_data(1, 1, 1970)},
        {"745", 0, 95, "000000", 0},
        {"745", 1, 111, "000000", 0},
        {"394", 1, 111, "000000", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.data);
        TgbCobranca cob;
        const char* fixture = qstrcmp(c.banco, "745") == 0 ? "bom_745.ret" : "bom_394.ret";
        ASSERT_EQ(
            t745_le(cob, c.banco, t745_troca(t745_fixture(fixture), c.linha, c.posicao, c.data)),
            QString());
        if (c.linha == 0) {
            EXPECT_EQ(cob.DataArquivo, c.esperada);
        } else {
            // a credit without date is no credit on day zero
            EXPECT_EQ(cob.Titulos.Items(0).DataOcorrencia, c.esperada);
            // Only positions 111 to 116 were set to zeros, and yet the credit date must be 0 too:
            // for this paid title it follows the occurrence date.
            EXPECT_EQ(cob.Titulos.Items(0).DataCredito, c.esperada);
        }
    }
}

// ---------------------------------------------------------------- printed boleto

TEST(Boleto745e394, PdfComBarrasLidasPeloZbarimg) {
    // Goes the whole way from title to paper: the boleto is printed to a PDF and its bars are read
    // back from there, so bars that are computed well but drawn badly would fail here.
    for (const char* codigo : {"745", "394"}) {
        SCOPED_TRACE(codigo);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        TgbTitulo t;
        t745_preenche(t, QLatin1String(codigo));
        t.NossoNumero = QStringLiteral("100000000021");
        QString lido;
        // A fatal assertion inside the helper ends the helper alone. This wrapper ends the test
        // too, so an empty text is not compared afterwards.
        ASSERT_NO_FATAL_FAILURE(le_barras_boleto(t, pasta.path(), lido));
        EXPECT_EQ(lido.left(4), QLatin1String(codigo) + QLatin1Char('9'));
        // The free field once more, now with a longer number: 5, cedente 001234 and digit 5, two
        // zeros, then 100000000021 in fifteen digits.
        EXPECT_EQ(lido.mid(19), QStringLiteral("5001234500000100000000021"));
    }
}

}  // namespace
}  // namespace zx::test
