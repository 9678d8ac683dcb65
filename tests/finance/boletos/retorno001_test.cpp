// Return files of bank 001 (also read by banks 085 and 756): fixture files composed at the
// bank's positions, read back into titles, and the broken ones each refused with its message.
#include "finance/boletos/banks/retorno001.h"
#include "finance/boletos/gbCobranca.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// The bank the reader is told to expect. Its code and name are quoted in the refusal of another
// bank's file, "001 - BANCO DO BRASIL S.A.", so changing the name here changes the messages
// expected below.
const BancoRetorno001 e_bb{QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A.")};

// ZX_SOURCE_DIR must hold the root of the source tree. When it is unset the path starts at
// "/tests/fixtures", and the fixtures are looked for at the root of the file system.
QString e_fixture(const char* nome) {
    return qEnvironmentVariable("ZX_SOURCE_DIR") +
           QStringLiteral("/tests/fixtures/cnab/retorno001/") + QLatin1String(nome);
}

// Day, month, year. Where a title must have no date the tables write a plain 0 instead of calling
// this.
TDataHora e_data(int dia, int mes, int ano) {
    return data_hora(QDate(ano, mes, dia));
}

// Takes cents: 123456 gives 1234.56 reais. The division comes first, so kUmReal / 100 is the value
// of one cent and the result is exact only while kUmReal is a multiple of 100.
TMoeda e_reais(std::int64_t centavos_) {
    return centavos_ * (kUmReal / 100);
}

// Reads a fixture as the bank's class would; the message of a refusal, empty when read.
QString e_le(TgbCobranca& cobranca, const char* nome, const BancoRetorno001& banco) {
    // Set before reading because some refusals quote it, as in "cabecalho_400.ret não é um arquivo
    // de retorno". The bare name keeps those messages free of the folder in which the sources lie.
    cobranca.NomeArquivo = QLatin1String(nome);
    try {
        // Calls the reader directly, without LerRetorno, so the expected bank is the one passed
        // in. Lines are loaded inside the try as well, so an ErroBoleto raised while loading would
        // also come back as a message.
        ler_retorno_001(cobranca, linhas_arquivo_banco(e_fixture(nome)), banco);
    } catch (const ErroBoleto& e) {
        // Only ErroBoleto becomes a message; another exception leaves this function and fails the
        // test that called it.
        return e.mensagem();
    }
    return {};
}

// One broken fixture and the exact text of its refusal. The bank is held by address, so it must
// outlive the table, as e_bb does.
struct ERecusa {
    const char* arquivo;
    const BancoRetorno001* banco;
    const char* mensagem;
    int titulos_lidos;  // the titles read before the refusal stay in the collection
};

const ERecusa e_recusas[] = {
    {"vazio.ret", &e_bb, "O retorno está vazio. Não há dados para processar", 0},
    {"tamanho_399.ret", &e_bb, "Tamanho de registro inválido: 399", 0},
    {"cabecalho_143_240.ret", &e_bb,
     "cabecalho_143_240.ret não é um arquivo de retorno de cobrança com layout CNAB240", 0},
    {"outro_banco_240.ret", &e_bb,
     "Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL S.A.", 0},
    {"cabecalho_tipo_240.ret", &e_bb,
     "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout "
     "CNAB240",
     0},
    {"lote_invalido_240.ret", &e_bb, "Este não é um lote de retorno de cobrança", 0},
    {"u_sem_t_240.ret", &e_bb, "Linha 5: segmento U sem o segmento T do título na linha anterior",
     1},
    {"u_apos_y_240.ret", &e_bb, "Linha 5: segmento U sem o segmento T do título na linha anterior",
     1},
    {"sem_trailers_240.ret", &e_bb, "Linha 8: o retorno termina sem o trailer do arquivo", 3},
    {"letras_valor_240.ret", &e_bb,
     "Linha 3: o campo Valor nominal do título (posições 82 a 96) não é um número: "
     "\"0000000001234A6\"",
     0},
    {"letras_juros_240.ret", &e_bb,
     "Linha 4: o campo Juros/multa/encargos (posições 18 a 32) não é um número: "
     "\"00000000000O150\"",
     0},
    {"data_invalida_240.ret", &e_bb,
     "Linha 4: o campo Data da ocorrência (posições 138 a 145) não é uma data válida: "
     "\"31022025\"",
     0},
    {"registro_curto_240.ret", &e_bb, "Linha 3: tamanho de registro inválido: 239", 0},
    {"cabecalho_400.ret", &e_bb,
     "cabecalho_400.ret não é um arquivo de retorno de cobrança com layout CNAB400", 0},
    {"sem_trailer_400.ret", &e_bb, "Linha 3: o retorno termina sem o trailer do arquivo", 2},
    {"letras_valor_400.ret", &e_bb,
     "Linha 3: o campo Valor do título (posições 153 a 165) não é um número: "
     "\"00000000099X0\"",
     1},
    {"data_invalida_400.ret", &e_bb,
     "Linha 2: o campo Data da ocorrência (posições 111 a 116) não é uma data válida: "
     "\"320125\"",
     0},
};

// The whole message is compared, so a change in the wording, the line number or the quoted field
// shows up here. Each case starts with an empty collection, because titles read before a refusal
// would otherwise add up.
TEST(Retorno001, BrokenFilesAreRefusedWithTheLineAndFieldNamed) {
    for (const ERecusa& caso : e_recusas) {
        SCOPED_TRACE(caso.arquivo);
        TgbCobranca cobranca;
        EXPECT_EQ(e_le(cobranca, caso.arquivo, *caso.banco), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(cobranca.Titulos.Count(), caso.titulos_lidos);
    }
    // A width of 399 matches neither layout, so the collection must end with laOutro and not with
    // a guess at the nearest one. The message was already checked in the loop and is ignored here.
    TgbCobranca cobranca;
    e_le(cobranca, "tamanho_399.ret", e_bb);
    EXPECT_EQ(cobranca.LayoutArquivo, laOutro);
}

// What one title read from a file must carry.
struct ETitulo {
    const char* ocorrencia;
    TTipoOcorrencia tipo;
    const char* descricao;
    const char* motivo;
    const char* descricao_motivo;
    const char* nosso_numero;
    const char* sacado;
    // Zero means that the title must have no date.
    TDataHora vencimento, ocorrido, credito;
    // In cents, turned into money by e_confere. The rows are filled by position and these fields
    // share one type, so reordering them still compiles but shifts the expected values. The
    // liquidation of the CNAB 240 table, 10000, 180, 150, 75, 0, 1, 300, 20, means a 100.00 title
    // with a 1.80 tariff, 1.50 interest, 0.75 discount, no rebate, 0.01 IOF, 3.00 other expenses
    // and 0.20 other credits.
    std::int64_t valor, tarifa, juros, desconto, abatimento, iof, outras_despesas, outros_creditos;
};

// Uses EXPECT throughout, so one run reports all the fields of a title that differ and not just
// the first.
void e_confere(const TgbTitulo& t, const ETitulo& e) {
    EXPECT_EQ(t.OcorrenciaOriginal, QLatin1String(e.ocorrencia));
    EXPECT_EQ(t.TipoOcorrencia, e.tipo);
    // Texts with accents are decoded from UTF-8; the codes are plain digits, for which Latin-1 is
    // enough.
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao));
    EXPECT_EQ(t.MotivoRejeicaoComando, QLatin1String(e.motivo));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.descricao_motivo));
    EXPECT_EQ(t.NossoNumero, QLatin1String(e.nosso_numero));
    EXPECT_EQ(t.Sacado.Nome.trimmed(), QString::fromUtf8(e.sacado));
    EXPECT_EQ(t.DataVencimento, e.vencimento);
    EXPECT_EQ(t.DataOcorrencia, e.ocorrido);
    EXPECT_EQ(t.DataCredito, e.credito);
    EXPECT_EQ(t.ValorDocumento, e_reais(e.valor));
    EXPECT_EQ(t.ValorDespesaCobranca, e_reais(e.tarifa));
    EXPECT_EQ(t.ValorMoraJuros, e_reais(e.juros));
    EXPECT_EQ(t.ValorDesconto, e_reais(e.desconto));
    EXPECT_EQ(t.ValorAbatimento, e_reais(e.abatimento));
    EXPECT_EQ(t.ValorIOF, e_reais(e.iof));
    EXPECT_EQ(t.ValorOutrasDespesas, e_reais(e.outras_despesas));
    EXPECT_EQ(t.ValorOutrosCreditos, e_reais(e.outros_creditos));
}

// A good file and the titles it must give, in order.
struct EArquivoBom {
    // The date and the number are those of the file header, not of a title.
    const char* arquivo;
    TLayoutArquivo layout;
    TDataHora data;
    int numero;
    // A reference to an array of exactly three, so a table of another length does not compile and
    // the loop in e_le_bom can count to 3. Nothing is copied: the table must live as long as this
    // value.
    const ETitulo (&titulos)[3];
};

// Returns void because ASSERT needs it. A failed ASSERT leaves only this function, and the calling
// test goes on, so a caller must not assume that three titles exist afterwards.
void e_le_bom(TgbCobranca& cobranca, const EArquivoBom& e) {
    // Comparing the message with an empty string, instead of testing a flag, makes a refusal print
    // its reason in the failure.
    ASSERT_EQ(e_le(cobranca, e.arquivo, e_bb), QString());
    EXPECT_EQ(cobranca.LayoutArquivo, e.layout);
    EXPECT_EQ(cobranca.DataArquivo, e.data);
    EXPECT_EQ(cobranca.NumeroArquivo, e.numero);
    // Stops here on a wrong count, so that the loop does not ask for a title that is not there.
    ASSERT_EQ(cobranca.Titulos.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        e_confere(t, e.titulos[i]);
        // The company's name and the bank are expected in each title, so every one can be used
        // without going back to the file header.
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("EMPRESA EXEMPLO LTDA"));
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
    }
}

// T+U confirmed, T+U liquidated, a segment Y passed over, then a T alone: its amounts and dates
// are its own (zero), not those of the liquidation before it.
const ETitulo e_titulos_240[] = {
    {"02", toRetornoRegistroConfirmado, "02-Entrada confirmada", "", "", "12345600001",
     "JOÃO DA SILVA", e_data(10, 3, 2025), e_data(5, 3, 2025), 0, 123456, 250, 0, 0, 0, 0, 0, 0},
    {"06", toRetornoLiquidado, "06-Liquidação", "03", "03-No próprio banco", "12345600002",
     "COMERCIO DE PECAS SAO JOSE", e_data(10, 3, 2025), e_data(11, 3, 2025), e_data(12, 3, 2025),
     10000, 180, 150, 75, 0, 1, 300, 20},
    {"03", toRetornoRegistroRecusado, "03-Entrada rejeitada", "0102",
     "01-Código do banco inválido; 02-Código do registro detalhe inválido", "12345600003",
     "MARIA SOUZA", 0, 0, 0, 5025, 0, 0, 0, 0, 0, 0, 0},
};

TEST(Retorno001, Cnab240GivesOneFreshTitlePerDetail) {
    TgbCobranca cobranca;
    // The header must give 12 March 2025 and the number 42.
    e_le_bom(cobranca, {"bom_240.ret", laCNAB240, e_data(12, 3, 2025), 42, e_titulos_240});
    // Asserted again because a failure inside e_le_bom does not stop this test, and the loop below
    // would then index missing titles.
    ASSERT_EQ(cobranca.Titulos.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TgbCedente& c = cobranca.Titulos.Items(i).Cedente;
        EXPECT_EQ(c.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(c.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(c.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
        EXPECT_EQ(c.ContaBancaria.NumeroConta, QStringLiteral("000000012345"));
    }
    EXPECT_EQ(cobranca.Titulos.Items(0).SeuNumero, QStringLiteral("NF 1001"));
    EXPECT_EQ(cobranca.Titulos.Items(0).Sacado.TipoInscricao, tiPessoaFisica);
    // The payer's number keeps its leading zero and all 15 characters of the field, while the
    // company's number from the header has 14.
    EXPECT_EQ(cobranca.Titulos.Items(1).Sacado.NumeroCPFCGC, QStringLiteral("098765432000198"));
}

// Dates with two-digit years on both sides of 1970, a detail of type 7 skipped, and kinds that
// follow the bank's texts (06 a payment, 21 a changed name).
const ETitulo e_titulos_400[] = {
    {"06", toRetornoLiquidado, "06-Liquidação Normal", "00", "", "12345670001", "JOSÉ PEREIRA", 0,
     e_data(15, 1, 2069), e_data(15, 1, 2069), 25000, 210, 125, 100, 50, 0, 0, 30},
    {"21", toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado", "00", "", "12345670002",
     "ANA LIMA", 0, e_data(1, 3, 2025), e_data(1, 3, 2025), 9990, 0, 0, 0, 0, 0, 0, 0},
    {"03", toRetornoComandoRecusado, "03-Comando recusado", "21", "21-Carteira inválida",
     "12345670003", "PAULO ROCHA", 0, e_data(2, 3, 2025), e_data(2, 3, 2025), 1000, 0, 0, 0, 0, 0,
     0, 0},
};

TEST(Retorno001, Cnab400GivesTheBanksKindsAndTwoDigitYears) {
    TgbCobranca cobranca;
    // The two-digit year 70 in the header must give 1970, while the 69 of the first detail must
    // give 2069 and 25 gives 2025. The change of century therefore falls between 69 and 70.
    e_le_bom(cobranca, {"bom_400.ret", laCNAB400, e_data(15, 1, 1970), 7, e_titulos_400});
    // Runs to the count really read, not to 3, so it stays within the collection even if e_le_bom
    // gave up early.
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        EXPECT_EQ(cobranca.Titulos.Items(i).Carteira, QStringLiteral("17"));
    }
}

// `banco` is the code handed to LerRetorno and `banco_dos_titulos` the one the titles must carry.
// They differ for 756, whose titles come out as bank 001.
struct EPorBanco {
    const char* banco;
    const char* arquivo;
    const char* mensagem;  // empty when read
    int titulos;
    const char* banco_dos_titulos;
};

// Through the collection and the bank classes: 756 reads bank 001's files, 085 its own, and a
// cooperative's file given to the other class is refused with that class's own message.
const EPorBanco e_por_banco[] = {
    {"001", "bom_240.ret", "", 3, "001"},
    {"001", "bom_400.ret", "", 3, "001"},
    {"756", "bom_240.ret", "", 3, "001"},
    {"756", "bom_400.ret", "", 3, "001"},
    {"085", "retorno085_240.ret", "", 1, "085"},
    {"085", "retorno085_400.ret", "", 1, "085"},
    {"756", "retorno085_240.ret",
     "Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL", 0, ""},
    {"756", "retorno085_400.ret",
     "Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL", 0, ""},
    {"085", "bom_240.ret", "Este não é um retorno de cobrança do banco 085 - VIACREDI", 0, ""},
    {"085", "bom_400.ret", "Este não é um retorno de cobrança do banco 085 - VIACREDI", 0, ""},
    {"001", "retorno085_240.ret",
     "Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL S.A.", 0, ""},
    {"085", "u_sem_t_240.ret", "Este não é um retorno de cobrança do banco 085 - VIACREDI", 0, ""},
    {"756", "u_sem_t_240.ret", "Linha 5: segmento U sem o segmento T do título na linha anterior",
     1, "001"},
    {"756", "tamanho_399.ret", "Tamanho de registro inválido: 399", 0, ""},
};

TEST(Retorno001, EachBankClassReadsItsOwnFiles) {
    for (const EPorBanco& caso : e_por_banco) {
        SCOPED_TRACE(std::string(caso.banco) + " " + caso.arquivo);
        // NomeArquivo is left unset, which does no harm because none of the messages expected in
        // this table quotes the file name.
        TgbCobranca cobranca;
        QString mensagem;
        try {
            // A refusal is thrown out of the EXPECT_TRUE and caught below, so the true result is
            // checked only for files that are read to the end.
            EXPECT_TRUE(cobranca.LerRetorno(QLatin1String(caso.banco),
                                            linhas_arquivo_banco(e_fixture(caso.arquivo))));
        } catch (const ErroBoleto& e) {
            mensagem = e.mensagem();
        }
        // The message stays empty when nothing was thrown, so this one comparison covers both the
        // files read and those refused.
        EXPECT_EQ(mensagem, QString::fromUtf8(caso.mensagem));
        // A wrong count ends the whole test here, and the rows after it are not tried.
        ASSERT_EQ(cobranca.Titulos.Count(), caso.titulos);
        for (int i = 0; i < caso.titulos; ++i) {
            EXPECT_EQ(cobranca.Titulos.Items(i).Cedente.ContaBancaria.Banco.Codigo(),
                      QLatin1String(caso.banco_dos_titulos));
        }
    }
}

// A code with its expected kind and text. The text is empty for codes that have none, which does
// not settle the kind: in CNAB 240, 44 has no text but still has a kind of its own.
struct EOcorrencia {
    TLayoutArquivo layout;
    const char* codigo;
    TTipoOcorrencia tipo;
    const char* texto;
};

// The bank's texts decide the kind: a caller that settles payments must see every payment and
// nothing else as one.
const EOcorrencia e_ocorrencias[] = {
    {laCNAB400, "02", toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {laCNAB400, "03", toRetornoComandoRecusado, "03-Comando recusado"},
    {laCNAB400, "05", toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {laCNAB400, "06", toRetornoLiquidado, "06-Liquidação Normal"},
    {laCNAB400, "07", toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {laCNAB400, "08", toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {laCNAB400, "09", toRetornoBaixado, "09-Baixa de Título"},
    {laCNAB400, "10", toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {laCNAB400, "11", toRetornoTituloEmSer, "11-Titulos em Ser"},
    {laCNAB400, "12", toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {laCNAB400, "13", toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {laCNAB400, "14", toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {laCNAB400, "15", toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {laCNAB400, "19", toRetornoRecebimentoInstrucaoProtestar,
     "19-Confirmação de recebimento de instruções para protesto"},
    {laCNAB400, "20", toRetornoDebitoEmConta, "20-Débito em Conta"},
    {laCNAB400, "21", toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {laCNAB400, "22", toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {laCNAB400, "23", toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
    {laCNAB400, "24", toRetornoRecebimentoInstrucaoSustarProtesto, "24-Sustar Protesto"},
    {laCNAB400, "25", toRetornoRecebimentoInstrucaoDispensarJuros, "25-Dispensar Juros"},
    {laCNAB400, "28", toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {laCNAB400, "72", toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {laCNAB400, "96", toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {laCNAB400, "97", toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {laCNAB400, "98", toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
    {laCNAB400, "01", toRetornoOutrasOcorrencias, ""},
    {laCNAB400, "99", toRetornoOutrasOcorrencias, ""},
    {laCNAB400, "  ", toRetornoOutrasOcorrencias, ""},
    {laCNAB240, "02", toRetornoRegistroConfirmado, "02-Entrada confirmada"},
    {laCNAB240, "06", toRetornoLiquidado, "06-Liquidação"},
    {laCNAB240, "17", toRetornoLiquidado,
     "17-Liquidação após baixa ou liquidação título não registrado"},
    {laCNAB240, "28", toRetornoDebitoTarifas, "28-Manutenção de tarifas/custas"},
    {laCNAB240, "30", toRetornoRegistroRecusado, "30-Alteração de dados rejeitada"},
    {laCNAB240, "44", toRetornoBaixaOuLiquidacaoEstornada, ""},
    {laCNAB240, "21", toRetornoOutrasOcorrencias, ""},
    {laOutro, "06", toRetornoOutrasOcorrencias, ""},
};

// Codes outside the tables, blanks included, must fall to toRetornoOutrasOcorrencias with no text.
// The layout matters as much as the code: 06 is a liquidation in both layouts but nothing known
// under laOutro, and 28 is a kind of its own in each.
TEST(Retorno001, OccurrenceKindsAndTextsFollowTheBanksTables) {
    for (const EOcorrencia& caso : e_ocorrencias) {
        SCOPED_TRACE(std::string(caso.codigo) + " layout " + std::to_string(caso.layout));
        const QString codigo = QLatin1String(caso.codigo);
        EXPECT_EQ(tipo_ocorrencia_retorno_001(codigo, caso.layout), caso.tipo);
        EXPECT_EQ(descricao_ocorrencia_001(codigo, caso.layout), QString::fromUtf8(caso.texto));
    }
    // The published table carries the same kinds and texts for every code of both layouts.
    const auto tabela = tabela_ocorrencias_001();
    int de_400 = 0;
    // Compares the published table with the two lookup functions, so a code added to one and not
    // to the other is noticed. Whether the values themselves are right is for the rows above to
    // say.
    for (const OcorrenciaBanco& o : tabela) {
        SCOPED_TRACE(o.codigo.toStdString());
        EXPECT_EQ(o.tipo, tipo_ocorrencia_retorno_001(o.codigo, o.layout));
        EXPECT_EQ(o.texto, descricao_ocorrencia_001(o.codigo, o.layout));
        // A row may have a kind without a text, so the "code-" prefix is asked only of those that
        // have one.
        if (!o.texto.isEmpty()) {
            EXPECT_TRUE(o.texto.startsWith(o.codigo + QLatin1Char('-')));
        }
        de_400 += o.layout == laCNAB400 ? 1 : 0;
    }
    // The same 25 codes that have a text in the CNAB 400 rows above.
    EXPECT_EQ(de_400, 25);
    // Fixes the total at 52 rows, which leaves 27 for CNAB 240. The two numbers are kept apart so
    // that a new row shows which layout has to be updated.
    EXPECT_EQ(tabela.size(), 25u + 27u);
}

// `motivo` is the raw field, which may hold several codes side by side, and `texto` the
// descriptions joined by "; ".
struct EMotivo {
    TLayoutArquivo layout;
    const char* ocorrencia;
    const char* motivo;
    const char* texto;
};

// Up to five two-digit codes in one field, each described from the table its occurrence picks.
const EMotivo e_motivos[] = {
    {laCNAB240, "03", "0102",
     "01-Código do banco inválido; 02-Código do registro detalhe inválido"},
    {laCNAB240, "26", "0809101199",
     "08-Nosso número inválido; 09-Nosso número duplicado; 10-Carteira inválida; 11-Forma de "
     "cadastramento do título inválido; 99-Contrato inexistente"},
    {laCNAB240, "02", "64", "64-Número da linha inválido"},
    {laCNAB240, "30", "48000000", "48-CEP inválido"},
    {laCNAB240, "28", "04", "04-Tarifa de Protesto"},
    {laCNAB240, "06", "03", "03-No próprio banco"},
    {laCNAB240, "17", "0814", "08-Em cartório; 14-Protestado"},
    {laCNAB240, "09", "00", ""},
    {laCNAB240, "14", "01", ""},
    {laCNAB240, "03", "", ""},
    {laCNAB400, "03", "21", "21-Carteira inválida"},
    {laCNAB400, "03", "  ", ""},
    {laCNAB400, "03", "00", ""},
    {laCNAB400, "03", "67", ""},
    {laOutro, "03", "01", ""},
};

// The field is cut into pairs: "0809101199" gives 08, 09, 10, 11 and 99. A pair of zeros adds
// nothing, so "48000000" describes only 48. The occurrence picks the table, so "0814" under 17
// speaks of a registry office and a protest, while 08 under 26 is an invalid number. Blanks,
// unknown codes and occurrences with no table give an empty text.
TEST(Retorno001, EachReasonCodeIsDescribed) {
    for (const EMotivo& caso : e_motivos) {
        SCOPED_TRACE(std::string(caso.ocorrencia) + "/" + caso.motivo);
        EXPECT_EQ(descricao_motivo_rejeicao_001(QLatin1String(caso.ocorrencia),
                                                QLatin1String(caso.motivo), caso.layout),
                  QString::fromUtf8(caso.texto));
    }
}

// A file whose every detail is of a kind this reader does not take (the type-7 details of a
// 7-digit agreement, the segments of another layout) is refused naming the first of them,
// never read as a file of no titles.
TEST(Retorno001, AFileWithNoDetailThisReaderTakesIsRefusedNamingTheFirst) {
    const QStringList bom400 = linhas_arquivo_banco(e_fixture("bom_400.ret"));
    QStringList tipo7;
    for (QString l : bom400) {
        if (l.startsWith(QLatin1Char('1'))) {
            l[0] = QLatin1Char('7');
        }
        tipo7 << l;
    }
    QStringList outro_segmento;
    for (QString l : linhas_arquivo_banco(e_fixture("bom_240.ret"))) {
        // Position 8 holds 3 for a detail, read here at index 7. The width is tested first, so a
        // shorter line is never indexed.
        if (l.size() == 240 && l.at(7) == QLatin1Char('3')) {
            // The segments U are dropped because, with no T before them, they would bring the
            // refusal for a U without its T and hide the one wanted here.
            if (l.at(13) == QLatin1Char('U')) {
                continue;
            }
            l[13] = QLatin1Char('Y');
        }
        outro_segmento << l;
    }
    // Holds the lines themselves and not a fixture name, since both inputs are altered in memory
    // from good files.
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CNAB 400 of type-7 details", tipo7,
         "Linha 2: registro de detalhe do tipo \"7\" não lido por este leitor; nenhum título do arquivo foi lido"},
        {"CNAB 240 without segment T", outro_segmento,
         "Linha 3: registro de detalhe do segmento \"Y\" não lido por este leitor; nenhum título do arquivo foi lido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TgbCobranca cob;
        try {
            // The file name is not set, and the expected messages do not quote one; they name the
            // line and the type or segment found there.
            ler_retorno_001(cob, c.linhas, e_bb);
            // Reached only if the reader did not throw; without it, a file read as having no
            // titles would pass unnoticed.
            ADD_FAILURE() << "read with " << cob.Titulos.Count() << " titles";
        } catch (const ErroBoleto& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        // Placed after the try, so it is checked whether or not the reader threw.
        EXPECT_EQ(cob.Titulos.Count(), 0);
    }
}

}  // namespace
}  // namespace zx::test
