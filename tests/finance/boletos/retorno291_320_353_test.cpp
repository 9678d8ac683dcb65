// The CNAB 400 return that banks 291, 320 and 353 read alike: fixture files composed at each
// bank's positions read through the registry into titles, every occurrence with the bank's text
// and the kind that text says, and single fields broken to see each refusal.
#include "finance/boletos/banks/gbCob320.h"
#include "finance/boletos/banks/gbCob353.h"
#include "finance/boletos/gbCobranca.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Checks the returns of banks 291, 320 and 353 against one set of tests, with a table holding what
// differs between them. r2_bancos lists the titles expected from each good fixture, in file order,
// and the refusal test builds its cases from those fixtures by breaking a line or a field. Reads
// go through r2_le, which returns the refusal's message or an empty text, and the object is then
// examined for titles, layout and header fields. The last tests call the bank classes directly for
// their published texts, compare the occurrence tables with their own wording, and confirm that
// bank 033 refuses a return.
QStringList r2_fixture(const char* banco) {
    return linhas_arquivo_banco(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                QStringLiteral("/tests/fixtures/cnab/retorno291_320_353/bom_") +
                                QLatin1String(banco) + QStringLiteral(".ret"));
}

// Day first, as in the files: r2_data(12, 3, 2025) is the date they write as 120325.
TDataHora r2_data(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Amounts are given in whole centavos, the way the fixed fields hold them, so 235 means 2.35 reais
// and no floating point enters the comparison.
TMoeda r2_reais(std::int64_t centavos_) {
    return centavos_ * (kUmReal / 100);
}

// The message of a refusal, empty when the file was read.
QString r2_le(TgbCobranca& cob, const char* banco, const QStringList& linhas) {
    // The name appears in the refusal of a file that is not a return, so it has to be in place
    // before LerRetorno runs.
    cob.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        cob.LerRetorno(QLatin1String(banco), linhas);
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return {};
}

// Writes a text over a line of the file at a 1-based position.
QStringList r2_troca(QStringList linhas, int linha, int posicao, const char* texto) {
    // Replaces in place without changing the record's length, so a case breaks the field and not
    // the size check. "X5" at position 299 lands on indexes 298 and 299 of the line.
    linhas[linha].replace(posicao - 1, int(qstrlen(texto)), QLatin1String(texto));
    return linhas;
}

// One expected detail. The code of the occurrence and the reason are the raw characters of the
// file, blanks included; the two texts are what the bank's tables make of them, empty when a code
// has no entry.
struct R2Titulo {
    const char* ocorrencia;
    TTipoOcorrencia tipo;
    const char* texto;
    const char* motivo;
    const char* texto_motivo;
};

struct R2Banco {
    const char* codigo;
    const char* nosso_numero;  // of the first title, as the file carries it
    // In the order of the file: the position in this list is the index of the title, and the size
    // must equal the number of titles read.
    std::vector<R2Titulo> titulos;
};

// The same code can mean different things: 08 is a settlement at the notary's office for 291 and
// one of the remaining balance for 320, which has 15 for the notary, while 353 has 17. The reason
// is ten characters wide for 291 and two for 320, and in "0512" the text expected is that of 12.
// Each list ends with an occurrence that has no text, 21 or 99, which is still read as a title of
// the kind toRetornoOutrasOcorrencias.
const R2Banco r2_bancos[] = {
    {"291",
     "678     ",
     {{"06", toRetornoLiquidado, "06-Liquidação Normal", "          ", ""},
      {"02", toRetornoRegistroConfirmado, "02-Entrada Confirmada", "00        ", ""},
      {"03", toRetornoRegistroRecusado, "03-Entrada Rejeitada", "0512      ",
       "12-Valor do desconto inválido"},
      // 11 has no entry of its own
      {"03", toRetornoRegistroRecusado, "03-Entrada Rejeitada", "  11      ", ""},
      {"10", toRetornoBaixado, "10-Baixado conf. Instrução", "          ", ""},
      {"08", toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório", "          ", ""},
      {"59", toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "59-Protesto rejeitado",
       "          ", ""},
      {"21", toRetornoOutrasOcorrencias, "", "          ", ""}}},
    {"320",
     "67800000",
     {{"06", toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL", "  ", ""},
      {"02", toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA", "00", ""},
      {"03", toRetornoRegistroRecusado, "03-ENTRADA REJEITADA", "16", "16-Título vencido"},
      {"03", toRetornoRegistroRecusado, "03-ENTRADA REJEITADA", "17", ""},
      {"07", toRetornoLiquidadoPorConta, "07-LIQUIDAÇÃO POR CONTA", "  ", ""},
      {"08", toRetornoLiquidadoSaldoRestante, "08-LIQUIDAÇÃO POR SALDO", "  ", ""},
      {"15", toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO", "  ", ""},
      {"21", toRetornoOutrasOcorrencias, "", "  ", ""}}},
    // Santander sends no reason the library reads: a new title's empty texts stay.
    {"353",
     "67800000",
     {{"06", toRetornoLiquidado, "06-LIQUIDAÇÃO", "", ""},
      {"02", toRetornoRegistroConfirmado, "02-ENTRADA TÍT. CONFIRMADA", "", ""},
      {"03", toRetornoRegistroRecusado, "03-ENTRADA TÍT. REJEITADA", "", ""},
      {"17", toRetornoLiquidadoEmCartorio, "17-LIQUIDADO EM CARTÓRIO", "", ""},
      {"16", toRetornoComandoRecusado, "16-TÍT. JÁ BAIXADO/LIQUIDADO", "", ""},
      {"01", toRetornoComandoRecusado, "01-TÍTULO NÃO EXISTE", "", ""},
      {"99", toRetornoOutrasOcorrencias, "", "", ""}}},
};

TEST(Retorno291320353, TitulosLidosComOcorrenciasTiposEMotivos) {
    for (const R2Banco& b : r2_bancos) {
        SCOPED_TRACE(b.codigo);
        TgbCobranca cob;
        // An ASSERT inside the loop leaves the whole test, so a bank whose fixture cannot be read
        // also keeps the following ones from running.
        ASSERT_EQ(r2_le(cob, b.codigo, r2_fixture(b.codigo)), QString());
        EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
        EXPECT_EQ(cob.DataArquivo, r2_data(12, 3, 2025));
        EXPECT_EQ(cob.NumeroArquivo, 42);
        ASSERT_EQ(cob.Titulos.Count(), int(b.titulos.size()));

        const TgbTitulo& pago = cob.Titulos.Items(0);
        // Compared untrimmed: bank 291 fills its eight positions with blanks and the reader keeps
        // them.
        EXPECT_EQ(pago.NossoNumero, QLatin1String(b.nosso_numero));
        // The fixtures build this number from the one above, so bank 291 gives "PARC 678" and the
        // others "PARC 67800000".
        EXPECT_EQ(pago.SeuNumero.trimmed(),
                  QStringLiteral("PARC ") + QLatin1String(b.nosso_numero).trimmed());
        EXPECT_EQ(pago.NumeroDocumento.left(3), QStringLiteral("NF "));
        EXPECT_EQ(pago.Carteira, QStringLiteral("1"));
        EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QLatin1String(b.codigo));
        EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0057"));
        EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, QStringLiteral("4"));
        EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
        EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(pago.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(pago.ValorDocumento, r2_reais(10150));
        EXPECT_EQ(pago.ValorDespesaCobranca, r2_reais(235));
        EXPECT_EQ(pago.ValorMoraJuros, r2_reais(150));
        EXPECT_EQ(pago.ValorIOF, r2_reais(12));
        EXPECT_EQ(pago.ValorAbatimento, r2_reais(300));
        EXPECT_EQ(pago.ValorDesconto, r2_reais(200));
        EXPECT_EQ(pago.ValorOutrosCreditos, 0);  // blank
        EXPECT_EQ(pago.DataOcorrencia, r2_data(12, 3, 2025));
        // The credit date follows the occurrence's own date here. The last detail shows it: its
        // occurrence date is zeros and its credit date is 0 as well, although the header carries a
        // valid date.
        EXPECT_EQ(pago.DataCredito, r2_data(12, 3, 2025));

        for (std::size_t i = 0; i < b.titulos.size(); ++i) {
            const R2Titulo& e = b.titulos[i];
            SCOPED_TRACE(i);
            const TgbTitulo& t = cob.Titulos.Items(int(i));
            EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(e.ocorrencia));
            EXPECT_EQ(t.TipoOcorrencia, e.tipo);
            // Accented texts are decoded as UTF-8, where such a letter takes more than one byte;
            // the raw codes beside them are plain ASCII and QLatin1String is enough.
            EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.texto));
            EXPECT_EQ(t.MotivoRejeicaoComando, QLatin1String(e.motivo));
            EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.texto_motivo));
        }
        // the last detail's occurrence date is zeros: no date, not a refusal
        EXPECT_EQ(cob.Titulos.Items(cob.Titulos.Count() - 1).DataOcorrencia, 0);
        EXPECT_EQ(cob.Titulos.Items(cob.Titulos.Count() - 1).DataCredito, 0);
    }
}

// Broken files; positions of each bank where they differ.
TEST(Retorno291320353, ArquivosRecusadosComAMensagemDoBanco) {
    // The message is a std::string because several are put together at run time from line numbers
    // and bank names, and the case must own that text until the loop at the end uses it.
    struct Caso {
        const char* banco;
        const char* nome;
        QStringList linhas;
        std::string mensagem;
        int titulos;
    };
    std::vector<Caso> casos;
    // What differs per bank: the name quoted in the refusal, and the 1-based positions of the file
    // number and of the reason. A motivo of 0 says there is no reason field to break.
    struct Proprio {
        const char* banco;
        const char* nome;
        int numero_arquivo;
        const char* numero_em_letras;
        const char* erro_numero;
        int motivo;
        const char* erro_motivo;
    };
    // The length of the lettered number is the width of the field, which the message repeats: six
    // characters at 389 end at 394, seven at 109 end at 115, three at 392 end at 394. For bank 291
    // the reason is reported by its first code alone, positions 299 to 300.
    const Proprio proprios[] = {
        {"291", "BCN", 389, "00004A",
         "Linha 1: o campo Número do arquivo (posições 389 a 394) não é um número: \"00004A\"", 299,
         "Linha 3: o campo Motivo de rejeição (posições 299 a 300) não é um número: \"X5\""},
        {"320", "BICBANCO", 109, "000004A",
         "Linha 1: o campo Número do arquivo (posições 109 a 115) não é um número: \"000004A\"",
         135, "Linha 3: o campo Motivo de rejeição (posições 135 a 136) não é um número: \"X5\""},
        {"353", "Banco Santander", 392, "04A",
         "Linha 1: o campo Número do arquivo (posições 392 a 394) não é um número: \"04A\"", 0, ""},
    };
    for (const Proprio& p : proprios) {
        const QStringList bom = r2_fixture(p.banco);
        QStringList sem_trailer = bom;
        sem_trailer.removeLast();
        QStringList linha_de_240 = bom;
        // Cuts only the third line. The header keeps 400 positions, so the file counts as CNAB 400
        // and the short record is found while reading, after one title.
        linha_de_240[2] = linha_de_240[2].left(240);
        // Header and trailer are taken off, and one more for bank 291, where the comparison counts
        // as 1: its file has a record that yields no title. With its eight titles that makes
        // eleven lines, against ten for 320 and nine for 353.
        const int detalhes = int(bom.size()) - 2 - (QLatin1String(p.banco) == QLatin1String("291"));
        const std::string outro_banco =
            "Este não é um retorno de cobrança do banco " + std::string(p.banco) + " - " + p.nome;
        casos.push_back(
            {p.banco, "vazio", {}, "O retorno está vazio. Não há dados para processar", 0});
        casos.push_back({p.banco,
                         "399",
                         {QString(399, QLatin1Char('0'))},
                         "Tamanho de registro inválido: 399",
                         0});
        casos.push_back({p.banco, "outro banco", r2_troca(bom, 0, 77, "341"), outro_banco, 0});
        casos.push_back({p.banco, "não é retorno", r2_troca(bom, 0, 2, "1REMESSA"),
                         "retorno.ret não é um arquivo de retorno de cobrança com layout CNAB400",
                         0});
        // every detail read, the missing trailer refused
        casos.push_back({p.banco, "sem trailer", sem_trailer,
                         "Linha " + std::to_string(sem_trailer.size()) +
                             ": o retorno termina sem o trailer do arquivo",
                         detalhes});
        casos.push_back(
            {p.banco, "após o trailer", bom + QStringList{bom[1]},
             "Linha " + std::to_string(bom.size() + 1) + ": registros após o trailer do arquivo",
             detalhes});
        casos.push_back({p.banco, "linha de 240", linha_de_240,
                         "Linha 3: tamanho de registro inválido: 240", 1});
        // A blank amount in the title's value is refused, whereas ValorOutrosCreditos is blank in
        // the good files and reads as 0. Which fields may be blank is therefore decided field by
        // field.
        casos.push_back({p.banco, "valor em branco", r2_troca(bom, 3, 153, "             "),
                         "Linha 4: o campo Valor do título (posições 153 a 165) não é um número: "
                         "\"             \"",
                         2});
        // A blank code is refused as no number, unlike a numeric code without a text, which the
        // good files contain and which is read.
        casos.push_back({p.banco, "ocorrência em branco", r2_troca(bom, 2, 109, "  "),
                         "Linha 3: o campo Código de ocorrência (posições 109 a 110) não é um "
                         "número: \"  \"",
                         1});
        casos.push_back({p.banco, "data inválida", r2_troca(bom, 1, 111, "310225"),
                         "Linha 2: o campo Data da ocorrência (posições 111 a 116) não é uma data "
                         "válida: \"310225\"",
                         0});
        // Day 32 in the header stops the read before the first detail, hence no titles.
        casos.push_back({p.banco, "data do arquivo inválida", r2_troca(bom, 0, 95, "320325"),
                         "Linha 1: o campo Data de gravação do arquivo (posições 95 a 100) não é "
                         "uma data válida: \"320325\"",
                         0});
        casos.push_back({p.banco, "número do arquivo em letras",
                         r2_troca(bom, 0, p.numero_arquivo, p.numero_em_letras), p.erro_numero, 0});
        // Skipped for bank 353: with motivo 0, r2_troca would compute index -1.
        if (p.motivo)
            casos.push_back(
                {p.banco, "motivo em letras", r2_troca(bom, 2, p.motivo, "X5"), p.erro_motivo, 1});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.nome);
        // Made inside the loop so the count belongs to this case alone.
        TgbCobranca cob;
        EXPECT_EQ(r2_le(cob, c.banco, c.linhas), QString::fromStdString(c.mensagem));
        EXPECT_EQ(cob.Titulos.Count(), c.titulos);
    }
}

// Known as CNAB 240 and refused as a layout these readers do not read: never "read, no titles".
TEST(Retorno291320353, ArquivoDe240ReconhecidoERecusado) {
    for (const char* banco : {"291", "320", "353"}) {
        SCOPED_TRACE(banco);
        TgbCobranca cob;
        // One title is put in beforehand, so the count of 0 below proves that the list was emptied
        // and not merely that nothing was added.
        cob.Titulos.AdicionaCopia(TgbTitulo());
        EXPECT_EQ(
            r2_le(cob, banco, {QString(240, QLatin1Char('0')), QString(240, QLatin1Char('9'))}),
            QStringLiteral("O arquivo é um retorno CNAB 240 (registros de 240 posições) e o retorno deste banco é lido somente no layout CNAB 400: nenhum título foi lido"));
        // The layout is recorded although the read is refused, which lets a caller tell a CNAB 240
        // file from a damaged one.
        EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
        EXPECT_EQ(cob.Titulos.Count(), 0);
    }
}

TEST(Retorno291320353, DatasDeDoisDigitosEDataZero) {
    struct Caso {
        const char* data;
        TDataHora esperada;
    };
    // Years up to 69 belong to 2000 and from 70 on to 1900, seen at the two neighbours 2069 and
    // 1970; zeros are the absence of a date.
    const Caso casos[] = {
        {"311269", r2_data(31, 12, 2069)}, {"010170", r2_data(1, 1, 1970)}, {"000000", 0}};
    for (const char* banco : {"291", "320", "353"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(banco) + " " + c.data);
            TgbCobranca cob;
            // The same six digits go into the header at position 95 and into the first detail at
            // 111, so a single read checks both places.
            const QStringList linhas =
                r2_troca(r2_troca(r2_fixture(banco), 0, 95, c.data), 1, 111, c.data);
            ASSERT_EQ(r2_le(cob, banco, linhas), QString());
            EXPECT_EQ(cob.DataArquivo, c.esperada);
            EXPECT_EQ(cob.Titulos.Items(0).DataOcorrencia, c.esperada);
            // No credit field was written, yet the date changes with the occurrence's.
            EXPECT_EQ(cob.Titulos.Items(0).DataCredito, c.esperada);
        }
    }
}

TEST(Retorno291320353, CabecalhoETrailerSomente) {
    for (const char* banco : {"291", "320", "353"}) {
        SCOPED_TRACE(banco);
        const QStringList bom = r2_fixture(banco);
        TgbCobranca cob;
        // The number of the bank is the only part of this message that varies, so it is filled in
        // with arg.
        EXPECT_EQ(r2_le(cob, banco, {bom.first(), bom.last()}),
                  QStringLiteral("O arquivo de retorno do banco %1 não traz nenhum título (nenhum registro de detalhe): "
                                 "nenhum título foi lido")
                      .arg(QLatin1String(banco)));
        EXPECT_EQ(cob.Titulos.Count(), 0);
        // The header had already been read when the refusal came, so the file number stays
        // available.
        EXPECT_EQ(cob.NumeroArquivo, 42);
    }
}

// The CNAB 400 readers 320 and 353 publish look at the header's size themselves.
TEST(Retorno291320353, LeitorCnab400ChamadoSozinho) {
    // 19 characters of text and 380 blanks make 399, one short of a record. The opening is that of
    // a genuine return, so the size is the only thing to object to.
    const QStringList curto = {QStringLiteral("02RETORNO01COBRANCA") +
                               QString(380, QLatin1Char(' '))};
    TgbCobranca cob;
    TgbBanco320 b320;
    // Stays empty if nothing is thrown, and the comparison below then fails.
    QString erro;
    try {
        b320.LerRetornoCNAB400(cob, curto);
    } catch (const ErroBoleto& e) {
        erro = e.mensagem();
    }
    EXPECT_EQ(erro,
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"));
    EXPECT_EQ(cob.LayoutArquivo, laOutro);
    TgbCobranca lida;
    TgbBanco353 b353;
    // Called without LerRetorno in front and without a file name, and still reads the seven titles
    // of the good file.
    ASSERT_TRUE(b353.LerRetornoCNAB400(lida, r2_fixture("353")));
    EXPECT_EQ(lida.Titulos.Count(), 7);
}

TEST(Retorno291320353, TextosPublicadosDe320E353) {
    const TgbBanco320 b320;
    const TgbBanco353 b353;
    // Holds the results already computed, so the methods of both banks, named differently, fit in
    // one table.
    struct Caso {
        QString lido, esperado;
    };
    // These lookups give an empty text for a code that is blank, has letters or is not listed.
    // They do not throw; refusing a blank occurrence is left to the reading of the file.
    const Caso casos[] = {
        {b320.VeriOcorrencia(QStringLiteral("06")), QStringLiteral("06-LIQUIDAÇÃO NORMAL")},
        {b320.VeriOcorrencia(QStringLiteral("19")), QStringLiteral("19-BAIXA POR CRÉDITO MANUAL")},
        {b320.VeriOcorrencia(QStringLiteral("21")), QString()},
        {b320.VeriOcorrencia(QStringLiteral("  ")), QString()},
        {b320.VeriOcorrencia(QStringLiteral("X6")), QString()},
        {b320.VeriRejeicao(QStringLiteral("16")), QStringLiteral("16-Título vencido")},
        {b320.VeriRejeicao(QStringLiteral("08")), QStringLiteral("08-Vencimento não válido")},
        {b320.VeriRejeicao(QStringLiteral("17")), QString()},
        {b320.VeriRejeicao(QStringLiteral("  ")), QString()},
        {b353.VerificaOcorrenciaOriginal(QStringLiteral("14")),
         QStringLiteral("14-PRORROGAÇÃO DE VENCIMENTO")},
        {b353.VerificaOcorrenciaOriginal(QStringLiteral("04")), QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.lido, c.esperado);
}

// The tables the return window shares: a text that opens with a liquidation is one (and only
// such a text), the entry confirmed is a registration, and no code is listed twice.
TEST(Retorno291320353, TabelasDeOcorrenciasSeguemOsTextos) {
    // The size is fixed on purpose: adding or dropping an occurrence in a bank's table means
    // changing the number here as well.
    struct Caso {
        const char* banco;
        std::size_t tamanho;
        const char* texto_06;
    };
    const Caso casos[] = {{"291", 24, "06-Liquidação Normal"},
                          {"320", 18, "06-LIQUIDAÇÃO NORMAL"},
                          {"353", 15, "06-LIQUIDAÇÃO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        // The bank is created by its class name, "TgbBanco" plus the number, and the table is held
        // by value, so it does not depend on how long that object lives.
        const std::vector<OcorrenciaBanco> tabela =
            cria_classe_banco(QStringLiteral("TgbBanco") + QLatin1String(c.banco))
                ->TabelaOcorrencias();
        EXPECT_EQ(tabela.size(), c.tamanho);
        QStringList codigos;
        for (const OcorrenciaBanco& o : tabela) {
            SCOPED_TRACE(o.texto.toStdString());
            EXPECT_EQ(o.layout, laCNAB400);
            // Checked before the code is added to the list, otherwise each would find itself.
            EXPECT_FALSE(codigos.contains(o.codigo));
            codigos << o.codigo;
            EXPECT_TRUE(o.texto.startsWith(o.codigo + u'-'));
            // mid(3) passes over a two-character code and its dash. "LIQUIDA" covers both
            // "LIQUIDAÇÃO" and "LIQUIDADO", in capitals or not, while "16-TÍT. JÁ
            // BAIXADO/LIQUIDADO" only mentions the word later and must not count as a settlement.
            const bool liquidacao =
                o.texto.mid(3).startsWith(QStringLiteral("LIQUIDA"), Qt::CaseInsensitive);
            // Relies on the order of the enumeration: the settlement kinds must stand together
            // between these two, and a kind inserted there would count as a settlement.
            const bool liquidado =
                o.tipo >= toRetornoLiquidado && o.tipo <= toRetornoLiquidadoPorConta;
            // Equality tests both directions, a settlement text with another kind and a settlement
            // kind with another text.
            EXPECT_EQ(liquidacao, liquidado);
            if (o.codigo == QLatin1String("06")) {
                EXPECT_EQ(o.tipo, toRetornoLiquidado);
                EXPECT_EQ(o.texto, QString::fromUtf8(c.texto_06));
            }
            if (o.codigo == QLatin1String("02")) {
                EXPECT_EQ(o.tipo, toRetornoRegistroConfirmado);
            }
        }
    }
}

TEST(Retorno033, TodoRetornoRecusado) {
    // An empty list and a well-formed file of another bank get the same message, so the refusal
    // does not depend on what the lines contain.
    for (const QStringList& linhas : {QStringList{}, r2_fixture("291")}) {
        TgbCobranca cob;
        EXPECT_EQ(
            r2_le(cob, "033", linhas),
            QStringLiteral(
                "Processamento de arquivo retorno não está disponível para o banco 033 - BANESPA"));
    }
}

}  // namespace
}  // namespace zx::test
