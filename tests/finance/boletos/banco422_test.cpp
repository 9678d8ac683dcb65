// Bank 422 (Safra): own-number digit, free field and boxes; the CNAB 400 remittance read back by
// the independent reader; the CNAB 400 return of a fixture file composed at the bank's positions,
// with single fields broken for each refusal; and the PDF boleto whose bars zbarimg reads.
#include "finance/boletos/banks/gbCob422.h"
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

namespace zx {
namespace {

// The tests turn around one sample title, filled by s422_preenche and then changed one value at a
// time by tables of cases. On the way out, s422_remessa writes a file from copies of that title
// and returns its lines, the error text and what the reader program found. On the way in, s422_le
// hands lines to the collection and turns a refusal into its message, while s422_troca overwrites
// one field of the good file. Dates are given as day, month, year throughout, and s422_dia puts
// them in the order QDate takes.
TDataHora s422_dia(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Gives the title a full set of valid data, so that each case changes just what it is about. Call
// it before any change of your own, since it overwrites these fields. Many expected texts below
// are spelled out from these values, so a change here has to be followed in the tables.
void s422_preenche(TgbTitulo& t) {
    t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("422"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0123");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("4");
    t.Cedente.CodigoCedente = QStringLiteral("4567890");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("1");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Zentorix Comércio Ltda");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QStringLiteral("000000123");
    t.SeuNumero = QStringLiteral("PARC 1/3");
    t.NumeroDocumento = QStringLiteral("NF 1001");
    // This date is one day before the 5 March that s422_remessa sets as the file date. The gap
    // lets the header test tell which of the two was written; with equal dates it would prove
    // nothing.
    t.DataProcessamento = s422_dia(4, 3, 2025);
    t.DataDocumento = s422_dia(1, 3, 2025);
    t.DataVencimento = s422_dia(31, 3, 2025);
    // Amounts are integers with four decimals, so 7500 is 75 centavos and the title is worth
    // 150.75. In the remittance that becomes 0000000015075, counted in centavos.
    t.ValorDocumento = 150 * kUmReal + 7500;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua São João");
    t.Sacado.Endereco.Numero = QStringLiteral("100");
    t.Sacado.Endereco.Complemento = QStringLiteral("Sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.CEP = QStringLiteral("89140000");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ibirama");
    t.Sacado.Endereco.Estado = QStringLiteral("SC");
}

// ---------------------------------------------------------------- boleto

TEST(Banco422Boleto, DigitoCampoLivreECaixas) {
    // The digits agree with weights 2, 3, 4 and up from the right, modulo 11. For 00000123 the sum
    // is 3x2 + 2x3 + 1x4 = 16, the remainder is 5 and the digit is 11 - 5 = 6. For 5 the sum is 10
    // and the digit 1. Remainders 0 and 1 both give 0. In 912345678 the leading 9 stays out of the
    // sum, so the digit equals that of 12345678.
    struct Caso {
        const char* nosso_numero;
        // Given without its digit, which stays the "1" from s422_preenche. In the free field
        // 4567890 and 1 become 0045678901, while the nine-digit 123456789 fills the ten places
        // exactly as 1234567891.
        const char* codigo_cedente;
        const char* digito;
        const char* campo_livre;
        const char* caixa_nosso_numero;
    };
    // The digit is taken over the own number in 8 digits; the box and the bars carry 9. The free
    // field: "7", agency 0123, payee code and its digit in 10, own number in 9, "2".
    const Caso casos[] = {
        {"123", "4567890", "6", "7012300456789010000001232", "000000123-6"},
        {"12345678", "4567890", "9", "7012300456789010123456782", "012345678-9"},
        {"5", "4567890", "1", "7012300456789010000000052", "000000005-1"},
        {"6", "4567890", "0", "7012300456789010000000062", "000000006-0"},  // remainder 1
        {"0", "4567890", "0", "7012300456789010000000002", "000000000-0"},  // remainder 0
        {"912345678", "123456789", "9", "7012312345678919123456782", "912345678-9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nosso_numero);
        TgbTitulo t;
        s422_preenche(t);
        t.NossoNumero = QLatin1String(c.nosso_numero);
        t.Cedente.CodigoCedente = QLatin1String(c.codigo_cedente);
        EXPECT_EQ(t.CalculaDigitoNossoNumero(), QLatin1String(c.digito));
        // The free field is checked by two routes: straight from the bank class, and inside the
        // full bar code that the title builds for itself. Both have to give the same 25 digits.
        TgbBanco422 banco;
        QString campo;
        banco.GetCampoLivreCodigoBarra(t, campo);
        EXPECT_EQ(campo, QLatin1String(c.campo_livre));
        // A boleto bar code has 44 digits and the free field is its last 25, hence the cut at 19.
        // The four digits checked next are the bank, 422, and the currency digit 9.
        EXPECT_EQ(t.CodigoBarras()->Codigo.mid(19), QLatin1String(c.campo_livre));
        EXPECT_EQ(t.CodigoBarras()->Codigo.left(4), QStringLiteral("4229"));
        // The arguments are both input and output. Starting them at "x" shows that the call really
        // fills the first three, and starting the kind at "DM" shows that it is emptied for this
        // bank.
        QString agencia = QStringLiteral("x"), nosso = QStringLiteral("x"),
                carteira = QStringLiteral("x"), especie = QStringLiteral("DM");
        banco.FormatarBoleto(t, agencia, nosso, carteira, especie);
        // The box carries the payee code as given, with neither the zero padding nor the digit
        // that the free field adds.
        EXPECT_EQ(agencia, QStringLiteral("0123/") + QLatin1String(c.codigo_cedente));
        EXPECT_EQ(nosso, QLatin1String(c.caixa_nosso_numero));
        EXPECT_EQ(carteira, QStringLiteral("1"));
        EXPECT_EQ(especie, QString());
    }
}

TEST(Banco422Boleto, NomeOperacoesEUmNossoNumeroQueNaoENumero) {
    TgbTitulo t;
    s422_preenche(t);
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), QStringLiteral("Banco Safra"));
    // The comparison of lists takes order into account, so a reordered list fails just as a
    // missing name does.
    EXPECT_EQ(TgbBanco422().OperacoesPublicadas(),
              (QStringList{"GetNomeBanco", "CalcularDigitoNossoNumero", "GetCampoLivreCodigoBarra",
                           "FormatarBoleto", "GerarRemessa", "LerRetorno"}));
    // The message quotes 0000012A and not 12A, which shows that the own number is padded to eight
    // places before it is checked for being a number.
    t.NossoNumero = QStringLiteral("12A");
    try {
        t.CalculaDigitoNossoNumero();
        // Reached when no exception came. Without it, a digit calculated from letters would let
        // the test pass unnoticed.
        ADD_FAILURE() << "calculado";
    } catch (const ErroBoleto& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("'0000012A' não é um número válido"));
    }
}

TEST(Banco422Boleto, PdfComBarrasLidasPeloZbarimg) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TgbTitulo t;
    s422_preenche(t);
    QString lido;
    // A fatal assertion inside a helper leaves just the helper. This wrapper stops the test as
    // well, so the checks below do not run on a text that was never read.
    ASSERT_NO_FATAL_FAILURE(test::le_barras_boleto(t, pasta.path(), lido));
    EXPECT_EQ(lido.left(4), QStringLiteral("4229"));
    EXPECT_EQ(lido.mid(19), QStringLiteral("7012300456789010000001232"));
}

// ---------------------------------------------------------------- remittance

struct S422Arquivo {
    // Message of the refusal, empty when the generation threw nothing. The tests assert on it
    // first, because after a refusal the fields below may still hold their defaults.
    QString erro;
    // What the call returned, kept apart from `existe`, which is looked up on disk. A refused
    // remittance has to show false in both.
    bool gerou = false;
    bool existe = false;
    QStringList linhas;
    QJsonObject lido;      // what the independent reader made of the file
    QString faltas_lidas;  // and the faults it found
};

using S422Ajuste = std::function<void(TgbTitulo&, int)>;

// Writes the remittance of the titles (changed by `ajusta`, by index) and has it read back.
S422Arquivo s422_remessa(int titulos, const S422Ajuste& ajusta, TLayoutArquivo layout = laCNAB400) {
    // The folder and the file in it are deleted when this function returns, so everything the
    // tests need is copied into the result before that.
    QTemporaryDir pasta;
    TgbCobranca cob;
    cob.NomeArquivo = pasta.filePath(QStringLiteral("safra.rem"));
    cob.LayoutArquivo = layout;
    // Comes back as 007 in the header, in each detail and in the trailer.
    cob.NumeroArquivo = 7;
    cob.DataArquivo = s422_dia(5, 3, 2025);
    for (int i = 0; i < titulos; ++i) {
        TgbTitulo t;
        s422_preenche(t);
        // Numbers run from 000000120 by index, so the own number quoted in a refusal tells which
        // title caused it: 000000121 is the second one.
        t.NossoNumero = QString::number(120 + i).rightJustified(9, QLatin1Char('0'));
        // Runs after the standard values and the number are in place, so a case can replace any of
        // them, the own number included.
        ajusta(t, i);
        cob.Titulos.AdicionaCopia(t);
    }
    S422Arquivo a;
    try {
        a.gerou = cob.GeraArquivoRemessa();
    } catch (const ErroBoleto& e) {
        // The error is kept and the function goes on, because the tests also need to know whether
        // a file was left behind.
        a.erro = e.mensagem();
    }
    a.existe = QFile::exists(cob.NomeArquivo);
    // With no file there is nothing to read back, so the reader program is not started and `lido`
    // and `faltas_lidas` stay empty. An empty `faltas_lidas` therefore means a good file just when
    // `existe` is true.
    if (!a.existe)
        return a;
    a.linhas = linhas_arquivo_banco(cob.NomeArquivo);
    const test::SaidaPrograma lido = test::roda_python(
        "tests/support/cnab/leitor_cnab.py",
        {QStringLiteral("--banco"), QStringLiteral("422"), QStringLiteral("--layout"),
         QStringLiteral("400"), QStringLiteral("--arquivo"), QStringLiteral("remessa"),
         cob.NomeArquivo});
    // Output that is not valid JSON gives an empty object here, so no record is found later. That
    // is why the tests check the number of records before they index into them.
    a.lido = QJsonDocument::fromJson(lido.saida).object();
    // The exit code decides. The full stop added to the error output keeps the text non-empty even
    // if the program failed without printing anything, so a failure cannot look like a clean
    // reading.
    a.faltas_lidas =
        lido.codigo == 0 ? QString() : QString::fromUtf8(lido.erros) + QLatin1Char('.');
    return a;
}

TEST(Banco422Remessa, DoisTitulosComTrailerSomadoESequencia) {
    // Only the second title changes, to 100.00. Two different amounts let the trailer show a real
    // sum: 15075 + 10000 = 25075 centavos.
    const S422Arquivo a = s422_remessa(2, [](TgbTitulo& t, int i) {
        if (i == 1)
            t.ValorDocumento = 100 * kUmReal;
    });
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(a.faltas_lidas, QString());
    // One header, two details and one trailer. The header takes sequence number 1, so the second
    // detail is 000003 and the trailer 000004.
    ASSERT_EQ(a.linhas.size(), 4);
    for (const QString& l : a.linhas)
        EXPECT_EQ(l.size(), 400);

    const auto header = test::registros_lidos(a.lido, "header");
    ASSERT_EQ(header.size(), 1u);
    // The code goes left-aligned in 14 places and without its digit. The name below loses its
    // accent, goes to capitals and is filled with blanks up to 30.
    EXPECT_EQ(test::campo_lido(header[0], "codigo_cedente"), QStringLiteral("4567890       "));
    EXPECT_EQ(test::campo_lido(header[0], "nome_cedente"),
              QStringLiteral("ZENTORIX COMERCIO LTDA        "));
    // the first title's processing date, not the collection's file date
    EXPECT_EQ(test::campo_lido(header[0], "data_gravacao"), QStringLiteral("040325"));
    EXPECT_EQ(test::campo_lido(header[0], "numero_arquivo"), QStringLiteral("007"));

    const auto detalhes = test::registros_lidos(a.lido, "detalhe");
    ASSERT_EQ(detalhes.size(), 2u);
    EXPECT_EQ(test::campo_lido(detalhes[0], "valor_titulo"), QStringLiteral("0000000015075"));
    EXPECT_EQ(test::campo_lido(detalhes[1], "valor_titulo"), QStringLiteral("0000000010000"));
    EXPECT_EQ(test::campo_lido(detalhes[1], "sequencial"), QStringLiteral("000003"));

    const auto trailer = test::registros_lidos(a.lido, "trailer");
    ASSERT_EQ(trailer.size(), 1u);
    EXPECT_EQ(test::campo_lido(trailer[0], "quantidade_titulos"), QStringLiteral("00000002"));
    // The total has 15 digits while each title's amount has 13, a difference that the refusal of
    // too large a total relies on further down.
    EXPECT_EQ(test::campo_lido(trailer[0], "valor_total"), QStringLiteral("000000000025075"));
    EXPECT_EQ(test::campo_lido(trailer[0], "numero_arquivo"), QStringLiteral("007"));
    EXPECT_EQ(test::campo_lido(trailer[0], "sequencial"), QStringLiteral("000004"));
}

TEST(Banco422Remessa, CamposDoDetalheLidosPeloLeitor) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough, as none of the lambdas in the table captures
        // anything. Each receives a title already filled by s422_preenche, so an empty body means
        // that the standard value is the one checked.
        void (*ajusta)(TgbTitulo&);
        const char* campo;
        const char* esperado;
    };
    // Padding differs from field to field, and the table pins it down. The payer's 11-digit CPF
    // gets zeros on the left up to 14, a short postal code gets zeros on the right (8914 becomes
    // 89140000), a short own number or agency gets blanks on the right, and a one-letter state
    // gets a blank on the left.
    const Caso casos[] = {
        {"título completo", [](TgbTitulo&) {}, "cpf_cnpj_cedente", "12345678000195"},
        {"código do cedente", [](TgbTitulo&) {}, "codigo_cedente", "4567890       "},
        {"seu número", [](TgbTitulo&) {}, "uso_empresa", "PARC 1/3                 "},
        {"registrar", [](TgbTitulo&) {}, "codigo_movimento", "01"},
        {"conceder abatimento",
         [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederAbatimento; }, "codigo_movimento",
         "04"},
        {"protestar", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaProtestar; },
         "codigo_movimento", "09"},
        {"duplicata mercantil", [](TgbTitulo& t) { t.EspecieDocumento = edDuplicataMercantil; },
         "especie", "01"},
        {"outros", [](TgbTitulo& t) { t.EspecieDocumento = edOutros; }, "especie", "07"},
        // a kind without a code of its own goes as the bank's "others", never as "00"
        {"recibo", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, "especie", "07"},
        {"aluguel", [](TgbTitulo& t) { t.EspecieDocumento = edAluguel; }, "especie", "07"},
        {"aceite", [](TgbTitulo& t) { t.AceiteDocumento = adSim; }, "aceite", "A"},
        {"sem aceite", [](TgbTitulo&) {}, "aceite", "N"},
        {"cedente pessoa física", [](TgbTitulo& t) { t.Cedente.TipoInscricao = tiPessoaFisica; },
         "tipo_inscricao_cedente", "01"},
        {"sacado outro", [](TgbTitulo& t) { t.Sacado.TipoInscricao = tiOutro; },
         "tipo_inscricao_sacado", "03"},
        {"sacado", [](TgbTitulo&) {}, "cpf_cnpj_sacado", "00012345678909"},
        {"sem data de desconto", [](TgbTitulo&) {}, "data_desconto", "      "},
        {"data de desconto",
         [](TgbTitulo& t) {
             t.DataDesconto = s422_dia(5, 3, 2025);
             t.ValorDesconto = 2 * kUmReal;
         },
         "data_desconto", "050325"},
        {"valor do desconto", [](TgbTitulo& t) { t.ValorDesconto = 2 * kUmReal; }, "valor_desconto",
         "0000000000200"},
        {"juros", [](TgbTitulo& t) { t.ValorMoraJuros = 15000; }, "valor_juros", "0000000000150"},
        {"IOF de um centavo", [](TgbTitulo& t) { t.ValorIOF = 100; }, "valor_iof", "0000000000001"},
        {"abatimento", [](TgbTitulo& t) { t.ValorAbatimento = 10 * kUmReal; }, "valor_abatimento",
         "0000000001000"},
        {"nosso número curto alinhado à esquerda",
         [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("123"); }, "nosso_numero", "123      "},
        {"agência curta à esquerda",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12"); },
         "agencia", "12  "},
        {"dígito da agência", [](TgbTitulo&) {}, "digito_agencia", "4"},
        {"carteira", [](TgbTitulo&) {}, "carteira", "1"},
        {"vencimento", [](TgbTitulo&) {}, "vencimento", "310325"},
        {"emissão", [](TgbTitulo&) {}, "data_emissao", "010325"},
        {"documento", [](TgbTitulo&) {}, "numero_documento", "NF 1001   "},
        {"endereço", [](TgbTitulo&) {}, "endereco_sacado",
         "RUA SAO JOAO 100 SALA 2                 "},
        {"bairro em dez",
         [](TgbTitulo& t) { t.Sacado.Endereco.Bairro = QStringLiteral("Jardim América"); },
         "bairro_sacado", "JARDIM AME"},
        {"CEP curto completado à direita",
         [](TgbTitulo& t) { t.Sacado.Endereco.CEP = QStringLiteral("8914"); }, "cep_sacado",
         "89140000"},
        {"cidade", [](TgbTitulo&) {}, "cidade_sacado", "IBIRAMA        "},
        {"estado de uma letra",
         [](TgbTitulo& t) { t.Sacado.Endereco.Estado = QStringLiteral("S"); }, "uf_sacado", " S"},
        {"número do arquivo", [](TgbTitulo&) {}, "numero_arquivo", "007"},
    };
    // One title per case in one file, so the reader runs once.
    const int n = int(std::size(casos));
    // The index ties everything together: case i changes title i and is read back as detail i. A
    // single refused title would stop the whole file, so every case in this table must be one that
    // the bank accepts.
    const S422Arquivo a = s422_remessa(n, [&](TgbTitulo& t, int i) { casos[i].ajusta(t); });
    ASSERT_EQ(a.erro, QString());
    EXPECT_EQ(a.faltas_lidas, QString());
    const auto detalhes = test::registros_lidos(a.lido, "detalhe");
    // Fatal on purpose: the loop below indexes the details by case number and would run past the
    // end if one were lacking.
    ASSERT_EQ(detalhes.size(), std::size_t(n));
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(casos[i].nome);
        EXPECT_EQ(test::campo_lido(detalhes[i], casos[i].campo),
                  QString::fromUtf8(casos[i].esperado));
        // The header is record 1, so detail i carries i + 2. Checking it for each case also shows
        // that no record was dropped or swapped.
        EXPECT_EQ(test::campo_lido(detalhes[i], "sequencial"),
                  QString::number(i + 2).rightJustified(6, QLatin1Char('0')));
    }
}

TEST(Banco422Remessa, RemessasRecusadasSemArquivo) {
    struct Caso {
        const char* nome;
        // Takes the index too, unlike the table above, because some refusals must come from the
        // second title after a first one that is acceptable.
        S422Ajuste ajusta;
        TLayoutArquivo layout;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"título de outro banco no segundo",
         [](TgbTitulo& t, int i) {
             // The first title stays with bank 422, so the check has to cover each title and not
             // just the first.
             if (i == 1)
                 t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("237"));
         },
         laCNAB400, "Titulo não pertence ao banco 422 - Banco Safra"},
        // a write-off has no code in this layout: it must not go out as something else
        {"baixa depois de um protesto",
         [](TgbTitulo& t, int i) {
             // Protest has the code 09 in this layout and passes. The message must then name
             // 000000121, the second title, which shows that the first one's code is not carried
             // over.
             t.TipoOcorrencia = i == 0 ? toRemessaProtestar : toRemessaBaixar;
         },
         laCNAB400, "Ocorrência inválida em remessa - Nosso número: 000000121"},
        {"alterar vencimento",
         [](TgbTitulo& t, int) { t.TipoOcorrencia = toRemessaAlterarVencimento; }, laCNAB400,
         "Ocorrência inválida em remessa - Nosso número: 000000120"},
        {"valor negativo", [](TgbTitulo& t, int) { t.ValorDocumento = -1; }, laCNAB400,
         "Valor negativo em remessa - Nosso número: 000000120"},
        {"valor que não cabe em 13 dígitos",
         [](TgbTitulo& t, int) { t.ValorDocumento = 100'000'000'000 * kUmReal; }, laCNAB400,
         "Valor acima do limite do arquivo remessa - Nosso número: 000000120"},
        // A layout the bank does not write is refused naming bank and layout.
        {"CNAB 240", [](TgbTitulo&, int) {}, laCNAB240,
         "A geração de arquivo remessa no layout CNAB 240 não está disponível para o banco 422 (Banco Safra). "
         "Escolha um layout que o banco aceite."},
        {"outro layout", [](TgbTitulo&, int) {}, laOutro,
         "Informe o layout do arquivo remessa (CNAB 240 ou CNAB 400) do banco 422 (Banco Safra)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets two titles and a folder of its own, so a file found on disk can come only
        // from this run.
        const S422Arquivo a = s422_remessa(2, c.ajusta, c.layout);
        EXPECT_EQ(a.erro, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(a.gerou);
        EXPECT_FALSE(a.existe);
    }
    // The largest amount that fits is written whole; a total past the trailer's 15 digits is
    // refused too.
    const auto maximo = [](TgbTitulo& t, int) {
        // This is 99,999,999,999.99, or 9999999999999 centavos, which fills the 13 digits. The
        // refused case in the table, 100,000,000,000.00, would need 14.
        t.ValorDocumento = 99'999'999'999 * kUmReal + 9900;
    };
    const S422Arquivo a = s422_remessa(1, maximo);
    ASSERT_EQ(a.erro, QString());
    EXPECT_EQ(test::campo_lido(test::registros_lidos(a.lido, "detalhe").at(0), "valor_titulo"),
              QStringLiteral("9999999999999"));
    // The smallest count that overflows: 100 such titles add up to 999999999999900 centavos, still
    // 15 digits, and the 101st takes the sum to 16. Each title fits by itself, so only the check
    // of the total can refuse this file.
    const S422Arquivo total = s422_remessa(101, maximo);
    EXPECT_EQ(total.erro, QStringLiteral("Valor total dos títulos grande demais para a remessa"));
    EXPECT_FALSE(total.existe);
}

// ---------------------------------------------------------------- return

QStringList s422_fixture() {
    // The path starts at the folder named in ZX_SOURCE_DIR, so the variable has to be set when the
    // tests run. The file has ten lines: a header, seven details that become titles, one record
    // that does not, and a trailer. The line numbers and counts expected below depend on that.
    return linhas_arquivo_banco(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                QStringLiteral("/tests/fixtures/cnab/retorno422/bom_422.ret"));
}

TMoeda s422_reais(std::int64_t centavos_) {
    // One centavo is a hundredth of kUmReal, so the amounts can be written as they stand in the
    // file: 10150 is 101.50.
    return centavos_ * (kUmReal / 100);
}

// The message of a refusal, empty when the file was read.
QString s422_le(TgbCobranca& cob, const QStringList& linhas) {
    // The lines come from memory and not from this name. It is set because one of the refusals
    // quotes it in its message.
    cob.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        cob.LerRetorno(QStringLiteral("422"), linhas);
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return {};
}

// Writes a text over a line of the file at a 1-based position.
QStringList s422_troca(QStringList linhas, int linha, int posicao, const char* texto) {
    linhas[linha].replace(posicao - 1, int(qstrlen(texto)), QLatin1String(texto));
    return linhas;
}

TEST(Banco422Retorno, TitulosLidosComOcorrenciasTextosValoresEDatas) {
    TgbCobranca cob;
    ASSERT_EQ(s422_le(cob, s422_fixture()), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, s422_dia(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 7);  // the record of type 4 is passed over

    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("000000021"));
    EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("PARC 21"));
    // The blanks that fill the field are kept in the document number. The line for SeuNumero trims
    // before comparing and so does not depend on its padding.
    EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF 0021   "));
    EXPECT_EQ(pago.Carteira, QStringLiteral("1"));
    EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("422"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0123"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, QStringLiteral("4"));
    EXPECT_EQ(pago.ValorDocumento, s422_reais(10150));
    EXPECT_EQ(pago.ValorDespesaCobranca, s422_reais(235));
    EXPECT_EQ(pago.ValorIOF, s422_reais(12));
    EXPECT_EQ(pago.ValorAbatimento, s422_reais(300));
    EXPECT_EQ(pago.ValorDesconto, s422_reais(400));
    EXPECT_EQ(pago.ValorMoraJuros, s422_reais(150));
    EXPECT_EQ(pago.ValorOutrosCreditos, s422_reais(120));
    EXPECT_EQ(pago.DataOcorrencia, s422_dia(11, 3, 2025));
    // The credit date equals the occurrence date here and in the other titles. The test of dates
    // below shows the link: clearing only the occurrence field clears both.
    EXPECT_EQ(pago.DataCredito, s422_dia(11, 3, 2025));
    EXPECT_EQ(pago.MotivoRejeicaoComando, QString());
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QString());

    struct Caso {
        // Position in the collection, not the line of the file. It starts at 1 because title 0,
        // the paid one, is checked in full above.
        int indice;
        const char* codigo;
        TTipoOcorrencia tipo;
        const char* texto;
        const char* motivo;
    };
    const Caso casos[] = {
        {1, "02", toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA", ""},
        {2, "03", toRetornoRegistroRecusado, "03-ENTRADA REJEITADA", "015-CEP ZERADO"},
        // 000 and 100 have no text, also right after a title that had one
        {3, "07", toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL", ""},
        {4, "08", toRetornoOutrasOcorrencias, "", ""},
        {5, "10", toRetornoBaixado, "10-BAIXADO CONFORME INSTRUÇÕES", ""},
        {6, "15", toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO",
         "050-ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        const TgbTitulo& t = cob.Titulos.Items(c.indice);
        EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(c.codigo));
        EXPECT_EQ(t.TipoOcorrencia, c.tipo);
        // The expected texts hold accents, which take two bytes each in UTF-8. Read as Latin-1
        // they would turn into two characters and never match; the codes are plain digits, so
        // either conversion does for them.
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(c.motivo));
        EXPECT_EQ(t.DataOcorrencia, s422_dia(12, 3, 2025));
        EXPECT_EQ(t.DataCredito, t.DataOcorrencia);
        // each detail starts afresh: nothing of the paid title before
        EXPECT_EQ(t.ValorMoraJuros, 0);
        EXPECT_EQ(t.ValorOutrosCreditos, 0);
    }
}

TEST(Banco422Retorno, TextosETiposDoBanco) {
    TgbBanco422 banco;
    // A code without a text gives an empty string and no error, be it a number such as 08, blanks
    // or letters. The reading of a file is stricter, since there letters and blanks in this field
    // are refused.
    const std::pair<const char*, const char*> ocorrencias[] = {
        {"06", "06-LIQUIDAÇÃO NORMAL"},
        {"02", "02-ENTRADA CONFIRMADA"},
        {"08", ""},
        {"  ", ""},
        {"51", "51-VALOR DO TÍTULO ALTERADO"},
        {"A1", ""},
    };
    for (const auto& [codigo, texto] : ocorrencias)
        EXPECT_EQ(banco.VerificaOcorrenciaOriginal(QLatin1String(codigo)), QString::fromUtf8(texto))
            << codigo;
    const std::pair<const char*, const char*> motivos[] = {
        {"015", "015-CEP ZERADO"},
        {"000", ""},
        {"100", ""},
        {"   ", ""},
        {"001", "001-MOEDA INVÁLIDA"},
        {"024", "024-DIGITO VERIFICADOR  C1 INVÁLIDO"},
        {"099", "099-INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
        {"0A1", ""},
    };
    for (const auto& [codigo, texto] : motivos)
        EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QLatin1String(codigo)),
                  QString::fromUtf8(texto))
            << codigo;

    // The kinds follow the bank's own texts: a payment is a payment, an entry an entry.
    struct Tipo {
        const char* codigo;
        TTipoOcorrencia tipo;
    };
    const Tipo tipos[] = {
        {"02", toRetornoRegistroConfirmado},
        {"03", toRetornoRegistroRecusado},
        {"06", toRetornoLiquidado},
        {"07", toRetornoLiquidadoParcialmente},
        {"09", toRetornoBaixado},
        {"12", toRetornoAbatimentoConcedido},
        {"14", toRetornoVencimentoAlterado},
        {"15", toRetornoLiquidadoEmCartorio},
        {"16", toRetornoBaixadoFrancoPagamento},
        {"23", toRetornoEncaminhadoACartorio},
        {"40", toRetornoBaixaPorProtesto},
        {"41", toRetornoLiquidadoSemRegistro},
        {"42", toRetornoRetiradoDeCartorio},
    };
    // The table and the two lookups above must tell the same story, so the checks go both ways:
    // each listed kind is found in the table with the text of the lookup, and each row's text must
    // begin with its own code and a dash.
    const auto tabela = banco.TabelaOcorrencias();
    for (const Tipo& esperado : tipos) {
        SCOPED_TRACE(esperado.codigo);
        const auto o = std::find_if(tabela.begin(), tabela.end(), [&](const OcorrenciaBanco& x) {
            return x.codigo == QLatin1String(esperado.codigo);
        });
        // Has to be fatal, because the iterator is dereferenced right below and the end of the
        // table points to no row.
        ASSERT_NE(o, tabela.end());
        EXPECT_EQ(o->tipo, esperado.tipo);
        EXPECT_EQ(o->layout, laCNAB400);
        EXPECT_EQ(o->texto, banco.VerificaOcorrenciaOriginal(o->codigo));
    }
    // no kind without its text: codes the bank sends no text for are "other occurrences"
    for (const OcorrenciaBanco& o : tabela)
        EXPECT_TRUE(o.texto.startsWith(o.codigo + QLatin1Char('-'))) << o.codigo.toStdString();
    for (const char* sem_texto : {"01", "22", "99"}) {
        SCOPED_TRACE(sem_texto);
        TgbCobranca cob;
        ASSERT_EQ(s422_le(cob, s422_troca(s422_fixture(), 1, 109, sem_texto)), QString());
        const TgbTitulo& t = cob.Titulos.Items(0);
        EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(sem_texto));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString());
        EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias);
    }
}

TEST(Banco422Retorno, ArquivosRecusadosOuSomenteReconhecidos) {
    const QStringList bom = s422_fixture();
    QStringList sem_trailer = bom;
    sem_trailer.removeLast();
    QStringList cabecalho_401 = bom;
    // One extra blank makes the header 401 long, and the size of the record is then judged before
    // its content.
    cabecalho_401[0] += QLatin1Char(' ');
    QStringList detalhe_240 = bom;
    // The second detail is cut, so the first has already been read when the refusal comes and
    // stays in the collection.
    detalhe_240[2] = detalhe_240[2].left(240);
    QStringList apos_trailer = bom;
    // A copy of a good detail goes after the trailer. It is refused for its place alone, and the
    // seven titles read before it remain.
    apos_trailer.append(bom.at(1));
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
        int titulos;
        // The layout the collection is left with, also after a refusal. A 240-position file is
        // still reported as laCNAB240 although its titles are not read, and a 401-position header
        // as laOutro.
        TLayoutArquivo layout;
    };
    const Caso casos[] = {
        {"240 reconhecido", {QString(240, QLatin1Char('0'))}, "O arquivo é um retorno CNAB 240 (registros de 240 posições) e o retorno deste banco é lido somente no layout CNAB 400: nenhum título foi lido", 0, laCNAB240},
        {"vazio", {}, "O retorno está vazio. Não há dados para processar", 0, laCNAB400},
        {"401", cabecalho_401, "Tamanho de registro inválido: 401", 0, laOutro},
        {"não é retorno", s422_troca(bom, 0, 2, "1REMESSA"),
         "retorno.ret não é um arquivo de retorno de cobrança com layout CNAB400", 0, laCNAB400},
        {"outro banco", s422_troca(bom, 0, 77, "237"),
         "Este não é um retorno de cobrança do banco 422 - Banco Safra", 0, laCNAB400},
        // the last detail is read, and the missing trailer refused
        {"sem trailer", sem_trailer, "Linha 9: o retorno termina sem o trailer do arquivo", 7,
         laCNAB400},
        {"registros após o trailer", apos_trailer, "Linha 11: registros após o trailer do arquivo",
         7, laCNAB400},
        {"detalhe de 240", detalhe_240, "Linha 3: tamanho de registro inválido: 240", 1, laCNAB400},
        {"valor em branco", s422_troca(bom, 2, 153, "             "),
         "Linha 3: o campo Valor do título (posições 153 a 165) não é um número: "
         "\"             \"",
         1, laCNAB400},
        {"tarifa em letras", s422_troca(bom, 1, 176, "000000000023X"),
         "Linha 2: o campo Tarifa de cobrança (posições 176 a 188) não é um número: "
         "\"000000000023X\"",
         0, laCNAB400},
        {"ocorrência em letras", s422_troca(bom, 2, 109, "X2"),
         "Linha 3: o campo Código de ocorrência (posições 109 a 110) não é um número: \"X2\"", 1,
         laCNAB400},
        {"ocorrência em branco", s422_troca(bom, 2, 109, "  "),
         "Linha 3: o campo Código de ocorrência (posições 109 a 110) não é um número: \"  \"", 1,
         laCNAB400},
        {"motivo em letras", s422_troca(bom, 3, 105, "01A"),
         "Linha 4: o campo Motivo da rejeição (posições 105 a 107) não é um número: \"01A\"", 2,
         laCNAB400},
        {"data inválida", s422_troca(bom, 1, 111, "310225"),
         "Linha 2: o campo Data da ocorrência (posições 111 a 116) não é uma data válida: "
         "\"310225\"",
         0, laCNAB400},
        {"número do arquivo em letras", s422_troca(bom, 0, 392, "04A"),
         "Linha 1: o campo Número do arquivo de retorno (posições 392 a 394) não é um número: "
         "\"04A\"",
         0, laCNAB400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TgbCobranca cob;
        // Messages count lines from 1, so a change made at index 2 is reported as "Linha 3".
        EXPECT_EQ(s422_le(cob, c.linhas), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cob.Titulos.Count(), c.titulos);
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
    }
    // Given to the CNAB 400 reader itself, the long header is refused by its own size check.
    TgbCobranca cob;
    TgbBanco422 banco;
    try {
        // This goes around LerRetorno, which refuses the same header with another message. The
        // reader may be called on its own, so it keeps a check of its own.
        banco.LerRetornoCNAB400(cob, cabecalho_401);
        ADD_FAILURE() << "lido";
    } catch (const ErroBoleto& e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 401 bytes"));
    }
    EXPECT_EQ(cob.LayoutArquivo, laOutro);
}

TEST(Banco422Retorno, DatasDeDoisDigitosEDataZero) {
    struct Caso {
        const char* nome;
        int linha;
        int posicao;
        const char* texto;
        // Expected date of the file, where 0 stands for no date. Both dates are given in every
        // case, to show that a change in the header leaves the title alone and the other way
        // round.
        TDataHora arquivo;
        TDataHora ocorrencia;
    };
    // Two-digit years turn at 70: 69 is read as 2069 and 70 as 1970. A blank file number is
    // accepted, whereas "04A" is refused in the test above.
    const Caso casos[] = {
        {"ano 69", 0, 95, "311269", s422_dia(31, 12, 2069), s422_dia(11, 3, 2025)},
        {"ano 70", 0, 95, "010170", s422_dia(1, 1, 1970), s422_dia(11, 3, 2025)},
        {"arquivo sem data", 0, 95, "000000", 0, s422_dia(11, 3, 2025)},
        // a "000000" occurrence (and credit) date is no date, not a refusal
        {"ocorrência sem data", 1, 111, "000000", s422_dia(12, 3, 2025), 0},
        {"número do arquivo em branco", 0, 392, "   ", s422_dia(12, 3, 2025),
         s422_dia(11, 3, 2025)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TgbCobranca cob;
        // Each case starts again from the fixture, so no change carries over to the next.
        ASSERT_EQ(s422_le(cob, s422_troca(s422_fixture(), c.linha, c.posicao, c.texto)), QString());
        EXPECT_EQ(cob.DataArquivo, c.arquivo);
        EXPECT_EQ(cob.Titulos.Items(0).DataOcorrencia, c.ocorrencia);
        EXPECT_EQ(cob.Titulos.Items(0).DataCredito, c.ocorrencia);
    }
}

}  // namespace
}  // namespace zx
