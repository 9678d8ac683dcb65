/*
 * Reads return files of bank 104 in CNAB 240 or CNAB 400 and fills the collection with one title
 * per T segment or per type 1 record. LerRetorno picks the reader by the length of the first line;
 * each reader checks the header, takes the file's date and number, then walks the records until
 * the type 9 trailer. The helpers above the readers turn codes into kinds and rejection texts from
 * constant tables. Problems leave as ErroBoleto, and titles appended before an exception stay in
 * the collection.
 */
#include "finance/boletos/banks/gbCob104.h"
#include "finance/boletos/banks/leitura_cnab.h"

namespace zx {

namespace {

using cnab::Leitura;

// Codes found at 16-17 of a segment T. The two layouts number their occurrences differently, so
// the tables can't be merged: 6 is a settlement here but a data change in CNAB 400. Codes 3, 26
// and 30 map to the refusal kinds and so cause the reason field to be read.
constexpr cnab::Ocorrencia r104_ocorrencias_240[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoProtestado},
    {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoRegistroRecusado},
    {36, toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, toRetornoProtestoOuSustacaoEstornado},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoDadosAlterados},
};

// Codes found at 109-110 of a type 1 record. Only 99 maps to a refusal kind here, so it alone
// brings a rejection text. Several codes share toRetornoDadosAlterados; OcorrenciaOriginal still
// tells them apart.
constexpr cnab::Ocorrencia r104_ocorrencias_400[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados},
    {7, toRetornoDadosAlterados},
    {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados},
    {10, toRetornoDadosAlterados},
    {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidadoEmCartorio},
    {23, toRetornoBaixadoPorDevolucao},
    {24, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoDadosAlterados},
    {31, toRetornoManutencaoTituloVencido},
    {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, toRetornoRegistroRecusado},
};

// One rejection reason. The text goes into the title unchanged, so it carries its own number.
struct R104Texto {
    // Compared as a number, so leading zeros in the file don't matter: "08" in CNAB 240 and "008"
    // in CNAB 400 both match 8.
    int codigo;
    // Accented letters are stored as UTF-8, which is why r104_motivo decodes with fromUtf8.
    const char* texto;
};

// Gaps in the numbering are handled by r104_motivo: 4 is not listed, so a refused title with "04"
// gets "04 - Outros motivos".
constexpr R104Texto r104_rejeicoes_240[] = {
    {1, "01 - Codigo do banco invalido"},
    {2, "02 - Código do registro invalido"},
    {3, "03 - Código do segmento invalido"},
    {5, "05 - Código de movimento invalido"},
    {6, "06 - Tipo/numero de inscricao do cedente invalidos"},
    {7, "07 - Agência/Conta/DV invalido"},
    {8, "08 - Nosso numero invalido"},
    {9, "09 - Nosso numero duplicado"},
    {10, "10 - Carteira invalida"},
    {11, "11 - Forma de cadastramento do titulo invalido"},
    {12, "12 - Tipo de documento invalido"},
    {13, "13 - Identificacao da emissao do bloqueto invalida"},
    {14, "14 - Identificacao da distribuicao do bloqueto invalida"},
    {15, "15 - Caracteristicas da cobrança incompativeis"},
    {16, "16 - Data de vencimento invalida"},
    {20, "20 - Valor do titulo invalido"},
    {21, "21 - Especie do titulo invalida"},
    {23, "23 - Aceite invalido"},
    {24, "24 - Data da emissao invalida"},
    {26, "26 - Codigo de juros de mora invalido"},
    {27, "27 - Valor/Taxa de juros de mora invalido"},
    {28, "28 - Codigo do desconto invalido"},
    {29, "29 - Valor do desconto maior ou igual ao valor do titulo"},
    {30, "30 - Desconto a conceder nao confere"},
    {32, "32 - Valor do IOF invalido"},
    {33, "33 - Valor do abatimento invalido"},
    {37, "37 - Codigo para protesto invalido"},
    {38, "38 - Prazo para protesto invalido"},
    {40, "40 - Titulo com ordem de protesto emitida"},
    {42, "42 - Codigo para baixa/devolucao invalido"},
    {43, "43 - Prazo para baixa/devolucao invalido"},
    {44, "44 - Codigo da moeda invalido"},
    {45, "45 - Nome do sacado nao informado"},
    {46, "46 - Tipo/numero de inscricao do sacado invalidos"},
    {47, "47 - Endereco do sacado não informado"},
    {48, "48 - CEP invalido"},
    {49, "49 - CEP sem praca de cobranca (nao localizado)"},
    {52, "52 - Unidade da federacao invalida"},
    {53, "53 - Tipo/numero de inscricao do sacador/avalista invalidos"},
    {57, "57 - Codigo da multa invalido"},
    {58, "58 - Data da multa invalida"},
    {59, "59 - Valor/Percentual da multa invalido"},
    {60, "60 - Movimento para titulo nao cadastrado"},
    {61, "61 - Agencia cobradora invalida"},
    {62, "62 - Tipo de impressao invalido"},
    {63, "63 - Entrada para titulo ja cadastrado"},
    {68, "68 - Movimentacao invalida para o titulo"},
    {69, "69 - Alteracao de dados invalida"},
    {70, "70 - Apelido do cliente nao cadastrado"},
    {71, "71 - Erro na composição do arquivo"},
    {72, "72 - Lote de servico invalido"},
    {73, "73 - Codigo do cedente invalido"},
    {74, "74 - Cedente nao pertence a cobranca eletronica/apelido nao confere com cedente"},
    {75, "75 - Nome da empresa invalido"},
    {76, "76 - Nome do banco invalido"},
    {77, "77 - Codigo da remessa invalido"},
    {78, "78 - Data/Hora de geracao do arquivo invalida"},
    {79, "79 - Numero sequencial do arquivo invalido"},
    {80, "80 - Numero da versao do Layout do arquivo/lote invalido"},
    {81, "81 - Literal 'REMESSA-TESTE' valida somente para fase de testes"},
    {82, "82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes"},
    {83, "83 - Tipo/numero de inscricao da empresa invalidos"},
    {84, "84 - Tipo de operacao invalido"},
    {85, "85 - Tipo de servico invalido"},
    {86, "86 - Forma de lancamento invalido"},
    {87, "87 - Numero da remessa invalido"},
    {88, "88 - Numero da remessa menor/igual que da remessa anterior"},
    {89, "89 - Lote de servico divergente"},
    {90, "90 - Numero sequencial do registro invalido"},
    {91, "91 - Erro na sequência de segmento do registro detalhe"},
    {92, "92 - Código de movimento divergente entre grupo de segmentos"},
    {93, "93 - Quantidade de registros no lote invalido"},
    {94, "94 - Quantidade de registros no lote divergente"},
    {95, "95 - Quantidade de lotes do arquivo invalido"},
    {96, "96 - Quantidade de lotes no arquivo divergente"},
    {97, "97 - Quantidade de registros no arquivo invalido"},
    {98, "98 - Quantidade de registros no arquivo divergente"},
};

// The bank's own wording, doubled blanks included.
constexpr R104Texto r104_rejeicoes_400[] = {
    {1, "01 - Movimento sem Cedente Correspondente"},
    {2, "02 - Movimento sem Titulo Correspondente"},
    {8, "08 - Movimento para Titulo já com Movimentacao no dia"},
    {9, "09 - Nosso Numero nao Pertence ao Cedente"},
    {10, "10 - Inclusao de Titulo ja Existente"},
    {12, "12 - Movimento  Duplicado"},
    {13, "13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"},
    {20,
     "20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia "
     "Cobradora para o Titulo)"},
    {21,
     "21 - Agencia Cobradora nao Encontrada (Agencia Designada para Cobradora nao "
     "Cadastrada no Sistema)"},
    {45, "45 - Data de Vencimento com prazo mais de 1 ano"},
    {49, "49 - Movimento Invalido para Titulo Baixado/Liquidado"},
    {50, "50 - Movimento Invalido para Titulo Protestado"},
    {54, "54 - Faixa de CEP da Agencia Cobradora nao Abrange CEP do Sacado"},
    {55, "55 - Titulo ja com Opcao de Devolucao"},
    {56, "56 - Processo de Protesto em Andamento"},
    {57, "57 - Titulo ja com Opcao de Protesto"},
    {58, "58 - Processo de Devolucao em Andamento"},
    {59, "59 - Novo Prazo p/ Protesto/ Devolucao Invalido"},
    {76, "76 - Alteracao de Prazo de Protesto Invalida"},
    {77, "77 - Alteracao de  Prazo  de  Devolução  Inválida"},
    {81, "81 - CEP  do  Sacado  Inválido"},
    {82, "82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)"},
};

// Linear search over a table whose size is deduced from the array. The pointer returned leads into
// the table itself, so nothing has to be freed; the first match wins if a code is ever entered
// twice.
template <typename T, std::size_t N>
const T* r104_busca(const T (&tabela)[N], qint64 codigo) {
    for (const T& item : tabela)
        if (item.codigo == codigo)
            return &item;
    // Null tells the caller that the code is not listed; r104_motivo then builds a text from the
    // raw field.
    return nullptr;
}

// An unlisted code doesn't stop the reading. For example, 11 is absent from the CNAB 240 table and
// becomes toRetornoOutrasOcorrencias, while the title keeps "11" in OcorrenciaOriginal.
TTipoOcorrencia r104_tipo(std::span<const cnab::Ocorrencia> tabela, qint64 codigo) {
    const cnab::Ocorrencia* o = cnab::procura_ocorrencia(tabela, codigo);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

// Decides whether the reason field is read at all. A table entry given another refusal kind would
// get no rejection text until that kind is added here.
bool r104_recusa(TTipoOcorrencia tipo) {
    return tipo == toRetornoRegistroRecusado || tipo == toRetornoComandoRecusado;
}

// The rejection text of a refused entry or command; empty for any other occurrence.
template <std::size_t N>
QString r104_motivo(const R104Texto (&tabela)[N], const Leitura& r, int inicio, int fim,
                    TTipoOcorrencia tipo) {
    // This test comes before the number is parsed, so whatever other occurrences carry in those
    // columns can't raise an error.
    if (!r104_recusa(tipo))
        return {};
    const R104Texto* t = r104_busca(tabela, r.numero(inicio, fim, "Motivo da rejeição"));
    // The fallback quotes the field as the file has it, zeros included: an unlisted "003" in CNAB
    // 400 gives "003 - Outros motivos".
    return t ? QString::fromUtf8(t->texto)
             : r.texto(inicio, fim) + QStringLiteral(" - Outros motivos");
}

// Raised for files with too few lines as well as for empty ones. Being noreturn, it lets callers
// go on without a return after it.
[[noreturn]] void r104_vazio() {
    throw ErroBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

[[noreturn]] void r104_outro_banco() {
    throw ErroBoleto(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                         .arg(QStringLiteral("104"), QStringLiteral("Caixa Econ. Federal")));
}

// A blank or all-zero date is no date; anything else must be a real one.
TDataHora r104_data(const Leitura& r, int inicio, int largura, const char* campo) {
    const QString v = r.texto(inicio, inicio + largura - 1).trimmed();
    // Compares the number of zeros with the trimmed length, so "00000000" (8 of 8) is no date,
    // while "01012024" (4 of 8) goes on to be parsed.
    if (v.isEmpty() || v.count(QLatin1Char('0')) == v.size())
        return 0;
    // A width of 8 selects the eight-digit parser and any other width the six-digit one, so
    // callers pass 8 or 6.
    return largura == 8 ? r.data8(inicio, campo) : r.data6(inicio, campo);
}

// Fills the identity half of a title; the amounts paid and the credit date come from segment U.
// The sigcb flag is worked out once from the file header and must be passed unchanged for the
// file's titles.
void r104_le_segmento_t(const Leitura& r, TgbTitulo& t, bool sigcb) {
    t.OcorrenciaOriginal = r.texto(16, 17);
    // Must be set before the rejection reason is read at the end of this function, since
    // r104_motivo depends on the kind.
    t.TipoOcorrencia = r104_tipo(r104_ocorrencias_240, r.numero(16, 17, "Código de movimento"));
    // SIGCB names the title by the 15-digit own number its remittance registered, at 42-56.
    t.NossoNumero = sigcb ? r.texto(42, 56) : r.texto(47, 56);
    // Columns count from 1 and both ends are included, so 59-69 gives 11 characters.
    t.SeuNumero = r.texto(59, 69);
    t.DataVencimento = r104_data(r, 74, 8, "Data de vencimento");
    t.ValorDocumento = r.valor(82, 96, "Valor nominal do título", true);
    t.Sacado.TipoInscricao = cnab::inscricao_retorno(r.texto(133, 133));
    t.Sacado.NumeroCPFCGC = r.texto(135, 148);
    t.Sacado.Nome = r.aparado(149, 188);
    t.ValorDespesaCobranca = r.valor(199, 213, "Valor da tarifa", true);
    t.MotivoRejeicaoComando = r104_motivo(r104_rejeicoes_240, r, 214, 215, t.TipoOcorrencia);
}

// Adds to the title that the preceding segment T started; it sets neither its number nor its
// occurrence.
void r104_le_segmento_u(const Leitura& r, TgbTitulo& t) {
    t.ValorMoraJuros = r.valor(18, 32, "Juros/multa/encargos", true);
    t.ValorDesconto = r.valor(33, 47, "Valor do desconto", true);
    t.ValorAbatimento = r.valor(48, 62, "Valor do abatimento", true);
    t.ValorIOF = r.valor(63, 77, "Valor do IOF", true);
    t.ValorOutrasDespesas = r.valor(108, 122, "Outras despesas", true);
    t.ValorOutrosCreditos = r.valor(123, 137, "Outros créditos", true);
    // Receives the title with the amounts above already filled in. Keep it after them, so that it
    // is not handed a title still lacking them.
    cnab::le_pago_240(r, t);
    t.DataOcorrencia = r104_data(r, 138, 8, "Data da ocorrência");
    t.DataCredito = r104_data(r, 146, 8, "Data do crédito");
}

}  // namespace

// Chooses the layout and hands over the whole list. The readers repeat the clearing and the length
// check because they can also be called directly.
bool TgbBanco104::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    cobranca.Titulos.Clear();
    // Has to precede first(), which requires a list that isn't empty. On this path LayoutArquivo
    // keeps its former value.
    if (cnab::linhas_uteis(retorno) == 0)
        r104_vazio();
    const auto tamanho = retorno.first().size();
    if (tamanho == 240) {
        cobranca.LayoutArquivo = laCNAB240;
        return LerRetornoCNAB240(cobranca, retorno);
    }
    if (tamanho == 400) {
        cobranca.LayoutArquivo = laCNAB400;
        return LerRetornoCNAB400(cobranca, retorno);
    }
    // Set before the throw, so the collection doesn't go on showing the layout of an earlier
    // reading.
    cobranca.LayoutArquivo = laOutro;
    throw ErroBoleto(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

// Expects the file header at index 0, the batch header at index 1 and details from index 2 on.
// Returns true only on meeting the file trailer; other endings raise.
bool TgbBanco104::LerRetornoCNAB240(TgbCobranca& cobranca, const QStringList& retorno) {
    cobranca.Titulos.Clear();
    const int total = cnab::linhas_uteis(retorno);
    // Four lines is the least accepted: two headers, one further record and the file trailer. The
    // check also guarantees that index 1 exists for the batch header.
    if (total < 4)
        r104_vazio();
    const QString& primeira = retorno.at(0);
    if (primeira.size() != 240) {
        cobranca.LayoutArquivo = laOutro;
        throw ErroBoleto(
            QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes")
                .arg(primeira.size()));
    }
    cobranca.LayoutArquivo = laCNAB240;
    const Leitura cabecalho(primeira, 1);
    // Tested before the bank code, so a file that is not a return gets that message even when it
    // comes from another bank.
    if (cabecalho.em(143) != QLatin1Char('2'))
        throw ErroBoleto(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (cabecalho.texto(1, 3) != QLatin1String("104"))
        r104_outro_banco();
    if (cabecalho.em(8) != QLatin1Char('0'))
        throw ErroBoleto(
            QStringLiteral("Este não é um registro HEADER válido para arquivo de "
                           "retorno de cobrança com layout CNAB240"));

    // A SIGCB header keeps 33-52 for the bank (zeros) and the beneficiary code at 59-64.
    const bool sigcb = cabecalho.texto(33, 52) == QString(20, QLatin1Char('0'));
    // Built once from the file header and copied into each title, since the T and U segments are
    // not read for the beneficiary.
    TgbCedente cedente;
    cedente.ContaBancaria.Banco.DefineCodigo(cabecalho.texto(1, 3));
    cedente.TipoInscricao = cnab::inscricao_retorno(cabecalho.texto(18, 18));
    cedente.NumeroCPFCGC = cabecalho.texto(19, 32);
    // In a SIGCB header 33-47 falls within the zeros, so the code is taken from its own six
    // columns instead.
    cedente.CodigoCedente = sigcb ? cabecalho.texto(59, 64) : cabecalho.texto(33, 47);
    cedente.DigitoCodigoCedente = sigcb ? QString() : cabecalho.texto(48, 48);
    cedente.ContaBancaria.CodigoAgencia = cabecalho.texto(53, 57);
    cedente.ContaBancaria.DigitoAgencia = cabecalho.texto(58, 58);
    // Columns 59-70 overlap the SIGCB beneficiary code at 59-64. Reading them there would pass
    // that code off as an account number, so the account stays empty.
    cedente.ContaBancaria.NumeroConta = sigcb ? QString() : cabecalho.texto(59, 70);
    cedente.ContaBancaria.DigitoConta = sigcb ? QString() : cabecalho.texto(71, 71);
    cedente.Nome = cabecalho.aparado(73, 102);

    cnab::confere_tamanho(retorno.at(1), 2, 240);
    const Leitura lote(retorno.at(1), 2);
    if (lote.texto(9, 11) != QLatin1String("T01"))
        throw ErroBoleto(QStringLiteral("Este não é um lote de retorno de cobrança"));
    // Date and number come from the batch header, not the file header as in CNAB 400.
    cobranca.DataArquivo = r104_data(lote, 192, 8, "Data de gravação");
    // Eight digits give at most 99999999, which fits in an int.
    cobranca.NumeroArquivo = static_cast<int>(lote.numero(184, 191, "Número do retorno", true));

    // The trailers are known by their record type, never by where they stand.
    for (int i = 2; i < total; ++i) {
        const QString& linha = retorno.at(i);
        // Also makes the at(7) and at(13) below valid, as both need a line of at least 14
        // characters.
        cnab::confere_tamanho(linha, i + 1, 240);
        // QString counts from 0, so at(7) is column 8, the same one the header check reads with
        // em(8).
        const QChar tipo = linha.at(7);
        if (tipo == QLatin1Char('9')) {
            if (i + 1 < total)
                throw ErroBoleto(
                    QStringLiteral("Linha %1: registros após o trailer do arquivo").arg(i + 2));
            return true;
        }
        // A segment U that doesn't directly follow its T is passed over here too, because U is
        // consumed only by the lookahead below.
        if (tipo != QLatin1Char('3') || linha.at(13) != QLatin1Char('T'))
            continue;  // batch trailer, and segments this reader does not use (Y and the like)
        // Each title starts afresh: a T without its U carries no amounts of another title.
        TgbTitulo titulo;
        // Done before the segments are read, so the title has its beneficiary even if no U
        // follows.
        titulo.Cedente.Copia(cedente);
        r104_le_segmento_t(Leitura(linha, i + 1), titulo, sigcb);
        // The length is tested before the characters, and the order matters because at() needs a
        // valid index. A next line of the wrong length is not consumed here: the title is stored
        // without a U, and the next round reports that line under its own number.
        if (i + 1 < total && retorno.at(i + 1).size() == 240 &&
            retorno.at(i + 1).at(7) == QLatin1Char('3') &&
            retorno.at(i + 1).at(13) == QLatin1Char('U')) {
            ++i;
            r104_le_segmento_u(Leitura(retorno.at(i), i + 1), titulo);
        }
        cobranca.Titulos.AdicionaCopia(titulo);
    }
    // Reached when the lines run out with no type 9 record. No return follows in this bool
    // function, so this call must not come back.
    cnab::sem_trailer(total);
}

// Simpler than CNAB 240: there is no batch header, and each type 1 record is a complete title, so
// no lookahead is needed.
bool TgbBanco104::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    cobranca.Titulos.Clear();
    const int total = cnab::linhas_uteis(retorno);
    // Three lines is the least accepted: the header, one record and the trailer.
    if (total < 3)
        r104_vazio();
    const QString& primeira = retorno.at(0);
    if (primeira.size() != 400) {
        cobranca.LayoutArquivo = laOutro;
        throw ErroBoleto(
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes")
                .arg(primeira.size()));
    }
    cobranca.LayoutArquivo = laCNAB400;
    const Leitura cabecalho(primeira, 1);
    // An exact comparison of all 19 characters, capitals included.
    if (cabecalho.texto(1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw ErroBoleto(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    const QString codigo_banco = cabecalho.texto(77, 79);
    if (codigo_banco != QLatin1String("104"))
        r104_outro_banco();
    // The date has six digits here, against eight in CNAB 240.
    cobranca.DataArquivo = r104_data(cabecalho, 95, 6, "Data de gravação");
    cobranca.NumeroArquivo =
        static_cast<int>(cabecalho.numero(390, 394, "Número do retorno", true));

    // Starts right after the header, and the record type is the first character of the line
    // instead of the eighth.
    for (int i = 1; i < total; ++i) {
        const QString& linha = retorno.at(i);
        cnab::confere_tamanho(linha, i + 1, 400);
        const QChar tipo = linha.at(0);
        if (tipo == QLatin1Char('9')) {
            if (i + 1 < total)
                throw ErroBoleto(
                    QStringLiteral("Linha %1: registros após o trailer do arquivo").arg(i + 2));
            return true;
        }
        // Other record types are skipped without an error, though their length has already been
        // checked.
        if (tipo != QLatin1Char('1'))
            continue;
        const Leitura r(linha, i + 1);
        TgbTitulo t;
        // Gets both the header and the detail. Keep it ahead of the next three lines, so that the
        // agency and account read at this bank's columns are the ones that remain.
        cnab::le_cedente_400(cabecalho, r, t.Cedente);
        t.Cedente.ContaBancaria.CodigoAgencia = r.texto(18, 21);
        t.Cedente.ContaBancaria.NumeroConta = r.texto(22, 32);
        t.Cedente.ContaBancaria.DigitoConta = r.texto(33, 33);
        t.NumeroDocumento = r.texto(38, 62);
        // Ten characters, as in a CNAB 240 file that isn't SIGCB; SIGCB files give 15.
        t.NossoNumero = r.texto(63, 72);
        t.Carteira = r.texto(107, 108);
        t.OcorrenciaOriginal = r.texto(109, 110);
        t.TipoOcorrencia =
            r104_tipo(r104_ocorrencias_400, r.numero(109, 110, "Código de ocorrência"));
        // Needs TipoOcorrencia from the statement above. The field is three digits wide: with
        // occurrence 99, "045" is looked up as 45 and gives "45 - Data de Vencimento com prazo
        // mais de 1 ano".
        t.MotivoRejeicaoComando = r104_motivo(r104_rejeicoes_400, r, 80, 82, t.TipoOcorrencia);
        t.DataOcorrencia = r104_data(r, 111, 6, "Data da ocorrência");
        // Amount fields are 13 columns wide in this layout, against 15 in CNAB 240, so column
        // ranges can't be carried from one reader to the other.
        t.ValorDocumento = r.valor(153, 165, "Valor do título", true);
        t.ValorDespesaCobranca = r.valor(176, 188, "Tarifa de cobrança", true);
        t.ValorIOF = r.valor(215, 227, "Valor do IOF", true);
        t.ValorAbatimento = r.valor(228, 240, "Valor do abatimento", true);
        t.ValorDesconto = r.valor(241, 253, "Valor do desconto", true);
        t.ValorMoraJuros = r.valor(267, 279, "Juros de mora", true);
        t.ValorOutrosCreditos = r.valor(280, 292, "Outros créditos", true);
        // Called once the amounts above are in the title, in the same order as in segment U.
        cnab::le_pago_400(r, t, QStringLiteral("104"));
        t.DataCredito = r104_data(r, 294, 6, "Data do crédito");
        cobranca.Titulos.AdicionaCopia(t);
    }
    // As in the CNAB 240 reader, reached only without a trailer, and it must not return.
    cnab::sem_trailer(total);
}

// Lists the CNAB 240 entries first, then those of CNAB 400. A code can appear once per layout with
// different kinds, as 6 does, so a lookup in the result needs the layout as well as the code.
std::vector<OcorrenciaBanco> TgbBanco104::TabelaOcorrencias() const {
    std::vector<OcorrenciaBanco> tabela = cnab::tabela_ocorrencias(laCNAB240, r104_ocorrencias_240);
    const auto cnab400 = cnab::tabela_ocorrencias(laCNAB400, r104_ocorrencias_400);
    tabela.insert(tabela.end(), cnab400.begin(), cnab400.end());
    return tabela;
}

}  // namespace zx
