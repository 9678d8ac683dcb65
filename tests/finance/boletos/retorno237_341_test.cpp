// CNAB 400 returns of banks 237 and 341: fixture files composed at the banks' positions read
// through the registry into titles, and single fields broken to see each refusal.
#include "finance/boletos/banks/gbCob341.h"
#include "finance/boletos/gbCobranca.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Feeds complete return files of banks 237 and 341 to TgbCobranca::LerRetorno and compares either
// the titles left in the object or the exact text of the refusal. A test starts from a good
// fixture, located through the ZX_SOURCE_DIR environment variable, and may overwrite one field
// with rt_troca before rt_le runs the read and turns an ErroBoleto into its message. After a
// refusal the object is still examined, because the number of titles shows how far the reader had
// got and the layout or header fields may already be set. Some tests skip the registry and call
// TgbBanco341 directly for its texts and its size check.
QStringList rt_fixture(const char* nome) {
    return linhas_arquivo_banco(qEnvironmentVariable("ZX_SOURCE_DIR") +
                                QStringLiteral("/tests/fixtures/cnab/retorno237_341/") +
                                QLatin1String(nome));
}

// Takes day, month and year in the order the files write them and turns them round for QDate.
TDataHora rt_data(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// One centavo is worked out first, so the result is exact as long as kUmReal is a multiple of 100:
// 10150 stands for 101.50 reais whatever scale TMoeda keeps.
TMoeda rt_reais(std::int64_t centavos_) {
    return centavos_ * (kUmReal / 100);
}

// The message of a refusal, empty when the file was read.
QString rt_le(TgbCobranca& cob, const char* banco, const QStringList& linhas) {
    // Set before the read because the refusal of a file that is no return quotes this name. Only
    // ErroBoleto becomes text; another exception leaves the helper and fails the test.
    cob.NomeArquivo = QStringLiteral("retorno.ret");
    try {
        cob.LerRetorno(QLatin1String(banco), linhas);
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return {};
}

// Writes a text over a line of the file at a 1-based position.
QStringList rt_troca(QStringList linhas, int linha, int posicao, const char* texto) {
    // The list came by value, so the caller's good file stays intact for the next case. As many
    // characters are replaced as are written, which keeps the record at its size: 13 blanks at
    // position 153 start at index 152 and cover positions 153 to 165.
    linhas[linha].replace(posicao - 1, int(qstrlen(texto)), QLatin1String(texto));
    return linhas;
}

TEST(Retorno237, TitulosLidosComOcorrenciasTextosValoresEDatas) {
    TgbCobranca cob;
    ASSERT_EQ(rt_le(cob, "237", rt_fixture("bom_237.ret")), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, rt_data(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    // An ASSERT, since the Items calls below need these titles to exist.
    ASSERT_EQ(cob.Titulos.Count(), 7);  // the record of type 4 is passed over

    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    // Texts are compared character by character, so the two spaces before "normal" are part of
    // what is expected.
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação  normal"));
    EXPECT_EQ(pago.MotivoRejeicaoComando, QString());
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("00000000002"));
    EXPECT_EQ(pago.NumeroDocumento.trimmed(), QStringLiteral("00000000002"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("009"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, QStringLiteral("0098765"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("237"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
    EXPECT_EQ(pago.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(pago.ValorDocumento, rt_reais(10150));
    EXPECT_EQ(pago.ValorDespesaCobranca, rt_reais(235));
    EXPECT_EQ(pago.ValorOutrasDespesas, rt_reais(120));
    EXPECT_EQ(pago.ValorMoraJuros, rt_reais(150));
    // Bradesco's paid field is what the payer paid: the bank credits it less its charges.
    EXPECT_EQ(pago.ValorPago, rt_reais(10150));
    // 10150 - 235 - 120 leaves 9795 centavos, 97.95 reais: both the collection charge and the
    // other expenses come off.
    EXPECT_EQ(pago.ValorCreditado, rt_reais(10150 - 235 - 120));
    EXPECT_EQ(pago.DataOcorrencia, rt_data(12, 3, 2025));
    EXPECT_EQ(pago.DataCredito, rt_data(13, 3, 2025));

    // One detail after the first. For bank 237 the reason's text is expected in
    // MotivoRejeicaoComando, while the test of 341 looks for it in DescricaoMotivoRejeicaoComando.
    struct Caso {
        int indice;
        TTipoOcorrencia tipo;
        const char* texto;
        const char* motivo;
    };
    // Title 2 has an occurrence without a text: it is still read as a title, with the kind
    // toRetornoOutrasOcorrencias and an empty description. Title 5 shows that a confirmed entry
    // gets no reason, and title 4 that a refused command gets one even for code 00.
    const Caso casos[] = {
        {1, toRetornoEncaminhadoACartorio, "22-Entrada do Título em Cartório", ""},
        {2, toRetornoOutrasOcorrencias, "", ""},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada", "48 - CEP irregular"},
        {4, toRetornoComandoRecusado, "30-Alteração de Outros Dados Rejeitados",
         "00 - Ocorrencia aceita"},
        {5, toRetornoRegistroConfirmado, "02-Entrada Confirmada", ""},
        {6, toRetornoRegistroRecusado, "03-Entrada Rejeitada", "99 - Outros motivos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        const TgbTitulo& t = cob.Titulos.Items(c.indice);
        EXPECT_EQ(t.TipoOcorrencia, c.tipo);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(c.motivo));
        // No credit date after a title that had one: each detail starts afresh.
        EXPECT_EQ(t.DataCredito, 0);
        // Title 0 had 120 centavos here, so a value carried over from it would show.
        EXPECT_EQ(t.ValorOutrasDespesas, 0);
    }
}

TEST(Retorno237, ArquivosRecusadosComAMensagemDoBanco) {
    const QStringList bom = rt_fixture("bom_237.ret");
    QStringList sem_trailer = bom;
    sem_trailer.removeLast();
    // The count matters as much as the message: titles read before the broken line stay in the
    // object, and the title being read when the refusal comes is not among them.
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
        int titulos;
    };
    const Caso casos[] = {
        {"vazio", {}, "O retorno está vazio. Não há dados para processar", 0},
        {"240", {QString(240, QLatin1Char('0'))},
         "A leitura de arquivo de retorno para o BRADESCO não está está disponível para o "
         "layout laCNAB240",
         0},
        {"399", {QString(399, QLatin1Char('0'))}, "Tamanho de registro inválido: 399", 0},
        {"outro banco", rt_troca(bom, 0, 77, "341"),
         "Este não é um retorno de cobrança do banco 237 - BRADESCO", 0},
        {"não é retorno", rt_troca(bom, 0, 2, "1REMESSA"),
         "retorno.ret não é um arquivo de retorno de cobrança", 0},
        // the last detail is read and the missing trailer refused
        {"sem trailer", sem_trailer, "Linha 9: o retorno termina sem o trailer do arquivo", 7},
        {"valor em branco", rt_troca(bom, 3, 153, "             "),
         "Linha 4: o campo Valor do título (posições 153 a 165) não é um número: \"             \"",
         2},
        {"número do arquivo em letras", rt_troca(bom, 0, 109, "0004A"),
         "Linha 1: o campo Número do arquivo de retorno (posições 109 a 113) não é um número: "
         "\"0004A\"",
         0},
        {"data inválida", rt_troca(bom, 1, 111, "310225"),
         "Linha 2: o campo Data da ocorrência (posições 111 a 116) não é uma data válida: "
         "\"310225\"",
         0},
        {"ocorrência em letras", rt_troca(bom, 2, 109, "X3"),
         "Linha 3: o campo Código de ocorrência (posições 109 a 110) não é um número: \"X3\"", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new object for each case, so that titles kept from one refusal cannot be counted in
        // the next.
        TgbCobranca cob;
        EXPECT_EQ(rt_le(cob, "237", c.linhas), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cob.Titulos.Count(), c.titulos);
    }
}

TEST(Retorno237, DatasDeDoisDigitosEDataZero) {
    struct Caso {
        const char* data;
        TDataHora esperada;
    };
    // The two neighbours of the century change: year 69 becomes 2069 and year 70 becomes 1970. Six
    // zeros mean no date and give 0, where an impossible date would be refused.
    const Caso casos[] = {{"311269", rt_data(31, 12, 2069)},
                          {"010170", rt_data(1, 1, 1970)},
                          {"000000", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        TgbCobranca cob;
        // Position 95 of the header holds the file's date; further down the same zeros go into
        // position 111 of the first detail, the date of the occurrence.
        ASSERT_EQ(rt_le(cob, "237", rt_troca(rt_fixture("bom_237.ret"), 0, 95, c.data)), QString());
        EXPECT_EQ(cob.DataArquivo, c.esperada);
    }
    TgbCobranca cob;
    ASSERT_EQ(rt_le(cob, "237", rt_troca(rt_fixture("bom_237.ret"), 1, 111, "000000")), QString());
    EXPECT_EQ(cob.Titulos.Items(0).DataOcorrencia, 0);
}

// A header and a trailer alone are no return of payments: refused, never "read, no titles".
TEST(Retorno237, CabecalhoETrailerSomente) {
    const QStringList bom = rt_fixture("bom_237.ret");
    TgbCobranca cob;
    EXPECT_EQ(rt_le(cob, "237", {bom.first(), bom.last()}),
              QStringLiteral("O arquivo de retorno do banco 237 não traz nenhum título (nenhum registro de detalhe): "
                             "nenhum título foi lido"));
    EXPECT_EQ(cob.Titulos.Count(), 0);
    // The header is taken before the lack of details is noticed, so its date and number remain set
    // although the read ended in a refusal.
    EXPECT_EQ(cob.DataArquivo, rt_data(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
}

TEST(Retorno341, TitulosLidosComOcorrenciasMotivosEEspecies) {
    TgbCobranca cob;
    ASSERT_EQ(rt_le(cob, "341", rt_fixture("bom_341.ret")), QString());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.DataArquivo, rt_data(12, 3, 2025));
    EXPECT_EQ(cob.NumeroArquivo, 42);
    ASSERT_EQ(cob.Titulos.Count(), 5);

    const TgbTitulo& pago = cob.Titulos.Items(0);
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("12345678"));
    EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("NF 12345678"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("109"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0057"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, QStringLiteral("12345"));
    EXPECT_EQ(pago.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(pago.Cedente.DigitoCodigoCedente, QStringLiteral("7"));
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
    // The payer's name keeps the blanks that fill its field, while the name of the Cedente above
    // is expected without any. Code that prints or compares it has to trim.
    EXPECT_EQ(pago.Sacado.Nome, QStringLiteral("JOSE DA CONCEICAO             "));
    EXPECT_EQ(pago.Sacado.TipoInscricao, tiOutro);
    EXPECT_EQ(pago.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(pago.ValorDocumento, rt_reais(10150));
    EXPECT_EQ(pago.ValorDespesaCobranca, rt_reais(235));
    EXPECT_EQ(pago.ValorMoraJuros, rt_reais(150));
    // Itaú's "valor principal" (99,15) is what it credited: the payer paid it and the fee.
    EXPECT_EQ(pago.ValorPago, rt_reais(10150));
    // 10150 - 235 gives back the 9915 centavos of the file. The direction is the reverse of bank
    // 237: here the paid value is the derived one, there the credited one.
    EXPECT_EQ(pago.ValorCreditado, rt_reais(10150 - 235));
    EXPECT_EQ(pago.DataCredito, rt_data(13, 3, 2025));
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QString());

    struct Caso {
        int indice;
        TTipoOcorrencia tipo;
        const char* texto;
        TEspecieDocumento especie;
        const char* motivo;
    };
    // Title 1 shows both fallbacks together, an occurrence without a text and the kind of document
    // edOutros. Title 3 is a confirmed entry that still gets a reason's text, so for this bank the
    // reason does not depend on the record being a refusal.
    const Caso casos[] = {
        {1, toRetornoOutrasOcorrencias, "", edOutros, ""},
        {2, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)",
         edDuplicataMercantil, "OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
        {3, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA", edRecibo,
         "OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
        {4, toRetornoComandoRecusado, "17-ALTERAÇÃO DE DADOS REJEITADOS (NOTA 20 - TABELA 2)",
         edOutros, "AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        const TgbTitulo& t = cob.Titulos.Items(c.indice);
        EXPECT_EQ(t.TipoOcorrencia, c.tipo);
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto));
        EXPECT_EQ(t.EspecieDocumento, c.especie);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(c.motivo));
        EXPECT_EQ(t.DataCredito, 0);
        // The first title had 150 centavos of interest, so this catches a value left over from it.
        EXPECT_EQ(t.ValorMoraJuros, 0);
    }
}

TEST(Retorno341, TextosDeOcorrenciaEDeRejeicao) {
    TgbBanco341 banco;
    // Code 07 and a blank code have no text and give an empty string instead of an error.
    const std::pair<const char*, const char*> ocorrencias[] = {
        {"06", "06-LIQUIDAÇÃO NORMAL"},
        {"07", ""},
        {"  ", ""},
        {"54", "54-TARIFA MENSAL  DE LIQUIDAÇÕES NA CARTEIRA"},
        {"23", "23-PROTESTO ENVIADO A CARTÓRIO/TARIFA"},
    };
    for (const auto& [codigo, texto] : ocorrencias)
        EXPECT_EQ(banco.VerificaOcorrenciaOriginal(QLatin1String(codigo)), QString::fromUtf8(texto))
            << codigo;
    // The field is eight characters, taken as codes of two, and the last code that has a text
    // decides. In "19    04" the text of 04 replaces that of 19; in "19  0001" the codes 00 and 01
    // have none, as the case "0001    " shows, so that of 19 stays.
    const std::pair<const char*, const char*> motivos[] = {
        {"03  19  ", "OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
        {"19  0001", "OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
        {"        ", ""},
        {"0001    ", ""},
        {"19    04", "ESTADO - SIGLA DO ESTADO INVÁLIDA"},
        {"11      ", "CEP\t- CEP NÃO NUMÉRICO"},
    };
    for (const auto& [campo, texto] : motivos)
        EXPECT_EQ(banco.VerificaMotivoRejeicaoComando(QLatin1String(campo)),
                  QString::fromUtf8(texto))
            << campo;
    // The kinds the return window shares: every code read gets the kind of the table.
    const auto tabela = banco.TabelaOcorrencias();
    // A code absent from the table falls back to toRetornoOutrasOcorrencias. None of the kinds
    // expected below is that one, so a missing entry fails the test.
    const auto tipo_de = [&](const char* codigo) {
        for (const OcorrenciaBanco& o : tabela)
            if (o.codigo == QLatin1String(codigo)) return o.tipo;
        return toRetornoOutrasOcorrencias;
    };
    EXPECT_EQ(tipo_de("08"), toRetornoLiquidado);
    EXPECT_EQ(tipo_de("34"), toRetornoDespesasProtesto);
    EXPECT_EQ(tipo_de("46"), toRetornoDespesasSustacaoProtesto);
    EXPECT_EQ(tipo_de("53"), toRetornoDebitoTarifas);
}

TEST(Retorno341, ArquivosRecusadosOuSomenteReconhecidos) {
    const QStringList bom = rt_fixture("bom_341.ret");
    QStringList sem_trailer = bom;
    sem_trailer.removeLast();
    QStringList cabecalho_401 = bom;
    // Only the header grows to 401 characters; the other lines keep their size, so the refusal
    // comes from measuring the first line.
    cabecalho_401[0] += QLatin1Char(' ');
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
        int titulos;
        TLayoutArquivo layout;
    };
    // The layout is checked after the refusal too: 240 positions are recognised as laCNAB240 and
    // 401 as laOutro before the error is raised, while a list without lines ends with laCNAB400.
    // In the last two cases the field is wrong in different ways: "A1" is no number, and 320325 is
    // made of digits but has a day 32.
    const Caso casos[] = {
        {"240 reconhecido", {QString(240, QLatin1Char('0'))}, "O arquivo é um retorno CNAB 240 (registros de 240 posições) e o retorno deste banco é lido somente no layout CNAB 400: nenhum título foi lido", 0, laCNAB240},
        {"vazio", {}, "O retorno está vazio. Não há dados para processar", 0, laCNAB400},
        {"401", cabecalho_401, "Tamanho de registro inválido: 401", 0, laOutro},
        {"outro banco", rt_troca(bom, 0, 77, "237"),
         "Este não é um retorno de cobrança do banco 341 - Banco Itau SA  ", 0, laCNAB400},
        {"cabeçalho e trailer", {bom.first(), bom.last()},
         "O arquivo de retorno do banco 341 não traz nenhum título (nenhum registro de detalhe): nenhum título foi lido",
         0, laCNAB400},
        {"sem trailer", sem_trailer, "Linha 6: o retorno termina sem o trailer do arquivo", 5,
         laCNAB400},
        {"espécie em letras", rt_troca(bom, 2, 174, "A1"),
         "Linha 3: o campo Espécie do título (posições 174 a 175) não é um número: \"A1\"", 1,
         laCNAB400},
        {"crédito inválido", rt_troca(bom, 1, 296, "320325"),
         "Linha 2: o campo Data do crédito (posições 296 a 301) não é uma data válida: "
         "\"320325\"",
         0, laCNAB400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TgbCobranca cob;
        EXPECT_EQ(rt_le(cob, "341", c.linhas), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cob.Titulos.Count(), c.titulos);
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
    }
    // Given to the CNAB 400 reader itself, the long header is refused by its own size check.
    TgbCobranca cob;
    TgbBanco341 banco;
    try {
        banco.LerRetornoCNAB400(cob, cabecalho_401);
        // Reached only if the reader accepts the long header; without it the test would pass when
        // nothing is thrown.
        ADD_FAILURE() << "lido";
    } catch (const ErroBoleto& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 401 bytes"));
    }
    // The direct call leaves the same layout as LerRetorno does for this list, though the two word
    // the refusal differently.
    EXPECT_EQ(cob.LayoutArquivo, laOutro);
}

// Banks leave the credit date blank on a record that settles nothing (an entry, a refusal):
// that is no date, not a broken file; a liquidation without its credit date still is.
TEST(Retorno237e341, CreditoEmBrancoSoRecusaUmaLiquidacao) {
    struct Caso {
        const char* banco;
        const char* arquivo;
        int linha;  // 0-based, a record that settles nothing
    };
    // The titles looked at are 5 for bank 237 and 3 for bank 341, both confirmed entries.
    for (const Caso& c : {Caso{"237", "bom_237.ret", 6}, Caso{"341", "bom_341.ret", 4}}) {
        SCOPED_TRACE(c.banco);
        TgbCobranca cob;
        ASSERT_EQ(rt_le(cob, c.banco, rt_troca(rt_fixture(c.arquivo), c.linha, 296, "      ")), QString());
        ASSERT_GE(cob.Titulos.Count(), c.linha);
        EXPECT_EQ(cob.Titulos.Items(c.linha - 1).DataCredito, 0);
        const QString liquidacao = rt_le(cob, c.banco, rt_troca(rt_fixture(c.arquivo), 1, 296, "      "));
        EXPECT_TRUE(liquidacao.startsWith(QStringLiteral("Linha 2: o campo Data do crédito"))) << liquidacao.toStdString();
    }
}

// A file of details none of which is of the kind the reader takes is refused naming the first,
// not read as a file of no titles.
TEST(Retorno237e341, SemNenhumDetalheLidoRecusaNaPrimeiraLinhaIgnorada) {
    for (const char* banco : {"237", "341"}) {
        SCOPED_TRACE(banco);
        // The comparison goes through QLatin1String to look at the characters; two plain char
        // pointers would be compared by address.
        QStringList linhas = rt_fixture(banco == QLatin1String("237") ? "bom_237.ret" : "bom_341.ret");
        // The bounds leave out the header at 0 and the trailer at the end, so the file is still
        // recognised and closed properly, and only the type in the first column of each detail
        // changes.
        for (int i = 1; i + 1 < linhas.size(); ++i) {
            linhas[i][0] = QLatin1Char('7');
        }
        TgbCobranca cob;
        EXPECT_EQ(rt_le(cob, banco, linhas),
                  QStringLiteral("Linha 2: registro de detalhe do tipo \"7\" não lido por este leitor; nenhum título do "
                                 "arquivo foi lido"));
        EXPECT_EQ(cob.Titulos.Count(), 0);
    }
}

}  // namespace
}  // namespace zx::test
