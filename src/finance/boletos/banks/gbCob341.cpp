/*
 * Prints the boleto fields of bank 341 and writes and reads its CNAB 400 files, with record
 * layouts of its own instead of bank 291's. The remittance is a header taken from the first title,
 * then for each title a detail and, where there is a fine, a second record, then a trailer, all
 * numbered by their line in the file. The return goes through the shared reader, which is given a
 * lambda that fills one title from one detail line. The kind table is used in both directions, and
 * the occurrence table feeds the reader, the text lookup and the published list. Agency, account
 * and check digit come from single helpers so that the barcode and the printed boxes agree.
 */
#include "finance/boletos/banks/gbCob341.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

#include <QDate>

namespace zx {

namespace {

// Fifteen characters with the two closing blanks, which also reach GetNomeBanco and the error
// text; trim before comparing. The header record doesn't use it but writes its own capital-letter
// form of the same length.
const QString b341_nome = QStringLiteral("Banco Itau SA  ");

QString b341_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// Used by the check digit, the free field and the printed box alike, so the three can't show
// different agencies. The remittance doesn't pass through here: it writes the title's field
// directly.
QString b341_agencia(const TgbTitulo& t) {
    return digitos_boleto(t, t.Cedente.ContaBancaria.CodigoAgencia, 4, "Agência");
}

QString b341_conta(const TgbTitulo& t) {
    return digitos_boleto(t, t.Cedente.ContaBancaria.NumeroConta, 5, "Conta");
}

// The digit covers 4 + 5 + 3 + 8 = 20 digits in this order. Agency 1234, account 56789, portfolio
// 109 and own number 42 give 12345678910900000042 as the input of Modulo10. Agency and account are
// part of it, so the same own number can get another digit in another account.
QString b341_digito_nosso_numero(const TgbTitulo& t) {
    return Modulo10(b341_agencia(t) + b341_conta(t) + b341_num(t.Carteira, 3) +
                    b341_num(t.NossoNumero, 8));
}

// Translates the title's command into the bank's two digits. There is no default code: a command
// without a case ends the whole remittance, since sending a wrong instruction would be worse than
// sending none.
QString b341_ocorrencia_remessa(const TgbTitulo& t) {
    switch (t.TipoOcorrencia) {
        case toRemessaRegistrar:
            return QStringLiteral("01");
        case toRemessaBaixar:
            return QStringLiteral("02");
        case toRemessaConcederAbatimento:
            return QStringLiteral("04");
        case toRemessaCancelarAbatimento:
            return QStringLiteral("05");
        case toRemessaAlterarVencimento:
            return QStringLiteral("06");
        case toRemessaProtestar:
            return QStringLiteral("09");
        case toRemessaCancelarInstrucaoProtesto:
            return QStringLiteral("18");
        case toRemessaDispensarJuros:
            return QStringLiteral("47");
        default:
            // Both numbers go into the message so that the user can find the title among the
            // others of the batch.
            throw ErroBoleto(
                QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                    .arg(t.NossoNumero, t.SeuNumero));
    }
}

// Several kinds may share a code, but a kind should have one row only, as the search by kind stops
// at the first.
struct B341Especie {
    TEspecieDocumento especie;
    int codigo;
};
// Read both ways: the remittance writes the code, the return reads the first kind of a code.
constexpr B341Especie b341_especies[] = {
    {edDuplicataMercantil, 1},   {edDuplicataMercantialIndicacao, 1},
    {edNotaPromissoria, 2},      {edNotaPromissoriaRural, 2},
    {edNotaSeguro, 3},           {edMensalidadeEscolar, 4},
    {edRecibo, 5},               {edContrato, 6},
    {edCosseguros, 7},           {edDuplicataServico, 8},
    {edDuplicataServicoIndicacao, 8}, {edLetraCambio, 9},
    {edNotaDebito, 13},
};

// Two digits with a leading zero: 8 becomes "08", 13 stays "13".
QString b341_especie_remessa(TEspecieDocumento especie) {
    for (const B341Especie& e : b341_especies)
        if (e.especie == especie)
            return QStringLiteral("%1").arg(e.codigo, 2, 10, QLatin1Char('0'));
    // A kind without a row is sent as 99 and doesn't stop the remittance, unlike a command without
    // a code.
    return QStringLiteral("99");
}

// The order of rows decides the answer where a code is shared: a title sent as
// edDuplicataServicoIndicacao goes out as 08 and comes back as edDuplicataServico. Swapping the
// two rows would change what returns yield.
TEspecieDocumento b341_especie_retorno(int codigo) {
    for (const B341Especie& e : b341_especies)
        if (e.codigo == codigo)
            return e.especie;
    // Code 99 has no row, so it ends here too and the kinds sent as 99 come back as edOutros.
    return edOutros;
}

// Fills the last six columns, 395-400, of details, fines and the trailer.
QString b341_sequencia(int numero) {
    return b341_num(QString::number(numero), 6);
}

// The fields are laid end to end, so a changed width moves everything after it: the fixed parts
// and fields come to 94 columns, the six-character date to 100, the 294 blanks to 394 and the
// sequence to 400. The payee's agency, account and name are those of the first title, so a batch
// is expected to belong to one account. The sequence is a constant because the header is the first
// line.
QString b341_header(const TgbCobranca& cob, const TgbTitulo& primeiro) {
    return cnab::Registro(400)
        .fixo(QLatin1StringView("01REMESSA01"))
        .txt(QStringLiteral("COBRANCA"), 15)
        .num(primeiro.Cedente.ContaBancaria.CodigoAgencia, 4)
        .fixo(QLatin1StringView("00"))
        .num(primeiro.Cedente.ContaBancaria.NumeroConta, 5)
        .txt(primeiro.Cedente.ContaBancaria.DigitoConta, 1)
        .brancos(8)
        .txt(primeiro.Cedente.Nome, 30)
        .num(primeiro.Cedente.ContaBancaria.Banco.Codigo(), 3)
        .fixo(QLatin1StringView("BANCO ITAU SA  "))
        .campos(cnab::data_remessa(cob.DataArquivo, true))
        .brancos(294)
        .fixo(QLatin1StringView("000001"))
        .texto();
}

// One title's main record. The order of the calls is the order of the columns: agency at 18-21,
// account at 24-28 and its digit at 29, payee's reference at 38-62, own number at 63-70, portfolio
// at 84-86, command at 109-110. LerRetornoCNAB400 finds agency, account, reference and own number
// at the same places, but the portfolio one column earlier. The sequencia argument is the line's
// number in the file, not the title's place in the list.
QString b341_detalhe(const TgbTitulo& t, int sequencia) {
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    const TgbEndereco& end = t.Sacado.Endereco;
    // Worked out before the record is begun, so a command the bank doesn't know throws before any
    // column is filled.
    const QString ocorrencia = b341_ocorrencia_remessa(t);
    return cnab::Registro(400)
        .fixo(QLatin1StringView("1"))
        .campos(cnab::tipo_inscricao_400(t.Cedente.TipoInscricao))
        .num(t.Cedente.NumeroCPFCGC, 14)
        .num(conta.CodigoAgencia, 4)
        .fixo(QLatin1StringView("00"))
        .num(conta.NumeroConta, 5)
        .txt(conta.DigitoConta, 1)
        .brancos(4)
        .zeros(4)
        .txt(t.SeuNumero, 25)
        .num(cnab::nosso_numero_remessa(t, 8), 8)
        .zeros(13)
        .num(t.Carteira, 3)
        .brancos(21)
        .fixo(QLatin1StringView("I"))
        .campos(ocorrencia)
        .txt(t.NumeroDocumento, 10)
        .campos(cnab::data_remessa(t.DataVencimento, true))
        .num(cnab::valor_remessa(t, t.ValorDocumento), 13)
        .num(conta.Banco.Codigo(), 3)
        .zeros(5)
        .campos(b341_especie_remessa(t.EspecieDocumento))
        .fixo(t.AceiteDocumento == adSim ? QLatin1StringView("A") : QLatin1StringView("N"))
        .campos(cnab::data_remessa(t.DataDocumento, true))
        .fixo(QLatin1StringView("0000"))
        .num(cnab::valor_remessa(t, t.ValorMoraJuros), 13)
        .campos(cnab::data_remessa(t.DataDesconto, true))
        .num(cnab::valor_remessa(t, t.ValorDesconto), 13)
        .num(cnab::valor_remessa(t, t.ValorIOF), 13)
        .num(cnab::valor_remessa(t, t.ValorAbatimento), 13)
        .campos(cnab::tipo_inscricao_400(t.Sacado.TipoInscricao))
        .num(t.Sacado.NumeroCPFCGC, 14)
        .txt(t.Sacado.Nome, 30)
        .brancos(10)
        .endereco_400(end)
        .brancos(34)
        .fixo(QLatin1StringView("00000000"))
        .brancos(1)
        .campos(b341_sequencia(sequencia))
        .texto();
}

// The fine counts from the day after the due date.
QString b341_multa(const TgbTitulo& t, int sequencia) {
    // Only the date part counts. A due date of 31 January gives 1 February, as addDays crosses the
    // end of a month. Without a valid due date there is no day to count from, and eight zeros keep
    // the width, so that 2 + 8 + 13 + 371 + 6 still makes 400. This date takes eight characters,
    // where those of the header and detail take six.
    const QDate vencimento = data_de(t.DataVencimento);
    return cnab::Registro(400)
        .fixo(QLatin1StringView("21"))
        .campos(vencimento.isValid() ? cnab::data_remessa(data_hora(vencimento.addDays(1)))
                                     : QString(8, QLatin1Char('0')))
        .num(cnab::valor_remessa(t, t.ValorMulta), 13)
        .brancos(371)
        .campos(b341_sequencia(sequencia))
        .texto();
}

// The kind beside each code is what the program acts on, the text is for people. Rows with
// different codes may share a kind: 6 and 8 are both toRetornoLiquidado, and only the text tells a
// payment at the notary's office from a normal one. The numbers have gaps (7, 22, 31, 49 and 50
// have no row), so a row is found by its code and never by its place.
constexpr cnab::Ocorrencia b341_ocorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)"},
    {4, toRetornoOutrasOcorrencias, "04-ALTERAÇÃO DE DADOS - NOVA ENTRADA"},
    {5, toRetornoOutrasOcorrencias, "05-ALTERAÇÃO DE DADOS - BAIXA"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {8, toRetornoLiquidado, "08-LIQUIDAÇÃO EM CARTÓRIO"},
    {9, toRetornoBaixado, "09-BAIXA SIMPLES"},
    {10, toRetornoOutrasOcorrencias, "10-BAIXA POR TER SIDO LIQUIDADO"},
    {11, toRetornoTituloEmSer, "11-EM SER (SÓ NO RETORNO MENSAL)"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, toRetornoOutrasOcorrencias, "15-BAIXAS REJEITADAS (NOTA 20 - TABELA 4)"},
    {16, toRetornoComandoRecusado, "16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)"},
    {17, toRetornoComandoRecusado, "17-ALTERAÇÃO DE DADOS REJEITADOS (NOTA 20 - TABELA 2)"},
    {18, toRetornoOutrasOcorrencias,
     "18-COBRANÇA CONTRATUAL - ABATIMENTO E BAIXA BLOQUEADOS(NOTA 20 - TABELA 5)"},
    {19, toRetornoRecebimentoInstrucaoProtestar,
     "19-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE PROTESTO"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO /TARIFA"},
    {21, toRetornoOutrasOcorrencias, "21-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE NÃO PROTESTAR"},
    {23, toRetornoEncaminhadoACartorio, "23-PROTESTO ENVIADO A CARTÓRIO/TARIFA"},
    {24, toRetornoOutrasOcorrencias,
     "24-INSTRUÇÃO DE PROTESTO REJEITADA / SUSTADA / PENDENTE (NOTA 20 - TABELA 7)"},
    {25, toRetornoOutrasOcorrencias, "25-ALEGAÇÕES DO SACADO (NOTA 20 - TABELA 6)"},
    {26, toRetornoDebitoTarifas, "26-TARIFA DE AVISO DE COBRANÇA"},
    {27, toRetornoDebitoTarifas, "27-TARIFA DE EXTRATO POSIÇÃO (B40X)"},
    {28, toRetornoDebitoTarifas, "28-TARIFA DE RELAÇÃO DAS LIQUIDAÇÕES"},
    {29, toRetornoDebitoTarifas, "29-TARIFA DE MANUTENÇÃO DE TÍTULOS VENCIDOS"},
    {30, toRetornoDebitoTarifas, "30-DÉBITO MENSAL DE TARIFAS (PARA ENTRADAS E BAIXAS)"},
    {32, toRetornoProtestado, "32-BAIXA POR TER SIDO PROTESTADO"},
    {33, toRetornoDebitoTarifas, "33-CUSTAS DE PROTESTO"},
    {34, toRetornoDespesasProtesto, "34-CUSTAS DE SUSTAÇÃO"},
    {35, toRetornoDespesasSustacaoProtesto, "35-CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {36, toRetornoDebitoTarifas, "36-CUSTAS DE EDITAL"},
    {37, toRetornoDebitoTarifas, "37-TARIFA DE EMISSÃO DE BLOQUETO/TARIFA DE ENVIO DE DUPLICATA"},
    {38, toRetornoDebitoTarifas, "38-TARIFA DE INSTRUÇÃO"},
    {39, toRetornoDebitoTarifas, "39-TARIFA DE OCORRÊNCIAS"},
    {40, toRetornoDebitoTarifas,
     "40-TARIFA MENSAL DE EMISSÃO DE BLOQUETO/TARIFA MENSAL DE ENVIO DE DUPLICATA"},
    {41, toRetornoDebitoTarifas, "41-DÉBITO MENSAL DE TARIFAS - EXTRATO DE POSIÇÃO (B4EP/B4OX)"},
    {42, toRetornoDebitoTarifas, "42-DÉBITO MENSAL DE TARIFAS - OUTRAS INSTRUÇÕES"},
    {43, toRetornoDebitoTarifas, "43-DÉBITO MENSAL DE TARIFAS - MANUTENÇÃO DE TÍTULOS VENCIDOS"},
    {44, toRetornoDebitoTarifas, "44-DÉBITO MENSAL DE TARIFAS - OUTRAS OCORRÊNCIAS"},
    {45, toRetornoDespesasProtesto, "45-DÉBITO MENSAL DE TARIFAS - PROTESTO"},
    {46, toRetornoDespesasSustacaoProtesto, "46-DÉBITO MENSAL DE TARIFAS - SUSTAÇÃO DE PROTESTO"},
    {47, toRetornoOutrasOcorrencias, "47-BAIXA COM TRANSFERÊNCIA PARA DESCONTO"},
    {48, toRetornoDebitoTarifas, "48-CUSTAS DE SUSTAÇÃO JUDICIAL"},
    {51, toRetornoDebitoTarifas,
     "51-TARIFA MENSAL REF A ENTRADAS BANCOS CORRESPONDENTES NA CARTEIRA"},
    {52, toRetornoDebitoTarifas, "52-TARIFA MENSAL BAIXAS NA CARTEIRA"},
    {53, toRetornoDebitoTarifas, "53-TARIFA MENSAL BAIXAS EM BANCOS CORRESPONDENTES NA CARTEIRA"},
    {54, toRetornoDebitoTarifas, "54-TARIFA MENSAL  DE LIQUIDAÇÕES NA CARTEIRA"},
    {55, toRetornoDebitoTarifas,
     "55-TARIFA MENSAL DE LIQUIDAÇÕES EM BANCOS CORRESPONDENTES NA CARTEIRA"},
    {56, toRetornoDebitoTarifas, "56-CUSTAS DE IRREGULARIDADE"},
    {57, toRetornoOutrasOcorrencias, "57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"},
};

// The texts don't begin with their code, unlike bank 320's, so a caller who wants to show the
// number has to take it from MotivoRejeicaoComando. The reason number alone selects the text; the
// occurrence it came with plays no part in the lookup.
constexpr cnab::Motivo b341_motivos[] = {
    {3, "AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO"},
    {4, "ESTADO - SIGLA DO ESTADO INVÁLIDA"},
    {5, "DATA VENCIMENTO - PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {7, "VALOR DO TÍTULO - VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {8, "NOME DO SACADO - NÃO INFORMADO OU DESLOCADO"},
    {9, "AGÊNCIA/CONTA - AGÊNCIA ENCERRADA"},
    {10, "LOGRADOURO - NÃO INFORMADO OU DESLOCADO"},
    {11, "CEP\t- CEP NÃO NUMÉRICO"},
    {12, "SACADOR / AVALISTA - NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {13, "ESTADO/CEP - CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {14, "NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {15, "NOSSO NÚMERO - NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {18, "DATA DE ENTRADA - DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {19, "OCORRÊNCIA - OCORRÊNCIA INVÁLIDA"},
    {21,
     "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA "
     "DIFERENTE DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU  ENCERRANDO"},
    {22, "CARTEIRA - CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {27, "CGC INAPTO - CGC DO CEDENTE INAPTO"},
    {29, "CÓDIGO EMPRESA - CATEGORIA DA CONTA INVÁLIDA"},
    {35, "VALOR DO IOF - IOF MAIOR QUE 5%"},
    {36, "QTDADE DE MOEDA - QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {37, "CGC/CPF DO SACADO - NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {42, "NOSSO NÚMERO - NOSSO NÚMERO FORA DE FAIXA"},
    {52, "AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {53, "AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE  - COBRANÇA MENSAGEM"},
    {54, "DATA DE VENCTO - BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {55, "DEP/BCO CORRESP - CEP NÃO PERTENCE A DEPOSITÁRIA INFORMADA"},
    {56, "DT VENCTO/BCO CORRESP - VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {57, "DATA DE VENCTO - CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {60, "ABATIMENTO - VALOR DO ABATIMENTO INVÁLIDO"},
    {61, "JUROS DE MORA - JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {62, "DESCONTO - VALOR DO DESCONTO MAIOR QUE O VALOR DO TÍTULO"},
    {63, "IMPORTÂNCIA POR DIA DE DESCONTO - NÃO PERMITIDO"},
    {64, "EMISSÃO DO TÍTULO - DATA DE EMISSÃO DO TÍTULO INVÁLIDA (VENDOR)"},
    {65, "TAXA FINANCTO - TAXA INVÁLIDA (VENDOR)"},
    {66, "DATA DE VENCTO - INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {67, "VALOR/QTIDADE - VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {68, "CARTEIRA - CARTEIRA INVÁLIDA"},
    {98,
     "FLASH INVÁLIDO - REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE "
     "DO CADASTRADO"},
    {99,
     "FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM "
     "CORRESPONDENTE"},
};

}  // namespace

// Names the general operations only; the CNAB 400 methods and the two text lookups of this class
// aren't listed, while bank 320 lists its own.
QStringList TgbBanco341::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"), QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"), QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"), QStringLiteral("LerRetorno")};
}

void TgbBanco341::GetNomeBanco(QString& nome) {
    nome = b341_nome;
}

// Shares its calculation with the free field, so the digit on the boleto and the one in the
// barcode come from the same 20 digits.
void TgbBanco341::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    digito = b341_digito_nosso_numero(titulo);
}

// The 25 places are 3 + 8 + 1 + 4 + 5 + 1 + 3, with two different check digits. With agency 1234,
// account 56789, portfolio 109 and own number 00000042, the first covers all four values and
// follows the own number, while the second covers only 123456789 and follows the account. The
// result is 109, 00000042, first digit, 1234, 56789, second digit, 000.
void TgbBanco341::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const QString agencia = b341_agencia(titulo);
    const QString conta = b341_conta(titulo);
    campo_livre = b341_num(titulo.Carteira, 3) + digitos_boleto(titulo, titulo.NossoNumero, 8, "Nosso número") +
                  b341_digito_nosso_numero(titulo) + agencia + conta +
                  Modulo10(agencia + conta) + QStringLiteral("000");
}

// The box shows the payee code, not the account number. For titles read from a return the two are
// equal, because the reader copies the account into the code; for titles filled in by the program
// the caller must set CodigoCedente and its digit.
void TgbBanco341::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    agencia_codigo_cedente = b341_agencia(titulo) + QLatin1Char('/') +
                             b341_num(titulo.Cedente.CodigoCedente, 5) + QLatin1Char('-') +
                             titulo.Cedente.DigitoCodigoCedente;
    // Portfolio, own number and digit in one box: portfolio 109 and own number 42 print as
    // 109/00000042- followed by the digit.
    nosso_numero = b341_num(titulo.Carteira, 3) + QLatin1Char('/') +
                   b341_num(titulo.NossoNumero, 8) + QLatin1Char('-') +
                   titulo.CalculaDigitoNossoNumero();
    carteira = b341_num(titulo.Carteira, 3);
    // This bank leaves the box empty; clearing it removes what the caller's variable held before.
    especie_documento.clear();
}

// For another layout the answer is false and remessa keeps what it held; it is emptied only once
// the CNAB 400 writer starts.
bool TgbBanco341::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, remessa);
}

bool TgbBanco341::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // Emptied before anything can fail, so after a false answer or an exception the caller never
    // finds lines of an earlier batch.
    remessa.clear();
    // Must come before the header, which reads title 0.
    if (cobranca.Titulos.Count() == 0)
        return false;
    // The lines are gathered apart and handed over only when the trailer is in place. If the tenth
    // title throws, the nine before it are dropped with this list and remessa stays empty.
    QStringList linhas;
    // Room for the largest case, a detail and a fine for each title plus header and trailer: three
    // titles need at most eight lines.
    linhas.reserve(cobranca.Titulos.Count() * 2 + 2);
    linhas.append(b341_header(cobranca, cobranca.Titulos.Items(0)));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        // Checked title by title, as a list may mix banks; one foreign title ends the whole batch.
        // The header has been built by then from the first title, but it is thrown away with the
        // rest.
        if (cnab::codigo_banco_titulo(t) != QLatin1String("341"))
            throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                 .arg(QStringLiteral("341"), b341_nome));
        // The number comes from the lines so far, not from i, since fines take numbers too. With
        // two titles and a fine on the first: header 1, detail 2, fine 3, detail 4, trailer 5.
        linhas.append(b341_detalhe(t, linhas.size() + 1));
        // The fine must follow its own detail directly, as its record carries neither own number
        // nor any other mark of the title. A fine of zero writes no record.
        if (t.ValorMulta > 0)
            linhas.append(b341_multa(t, linhas.size() + 1));
    }
    // 1 + 393 + 6 = 400 columns. The size is read before the trailer is added, hence the + 1.
    linhas.append(QStringLiteral("9") + QString(393, QLatin1Char(' ')) +
                  b341_sequencia(linhas.size() + 1));
    remessa = std::move(linhas);
    return true;
}

// Only a reader for the 400 layout is handed over; le_retorno_240_400 decides whether it is
// called.
bool TgbBanco341::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    return cnab::le_retorno_240_400(cobranca, retorno,
                                    [&] { return LerRetornoCNAB400(cobranca, retorno); });
}

// Gives the shared reader the bank's code, its name and a lambda that fills one title from the
// file's header (cab) and one detail (r). The lambda captures this because the reason text comes
// from a method of the class.
bool TgbBanco341::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    const auto detalhe = [this](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        TgbCedente& ced = t.Cedente;
        // Runs before the bank's own columns are read, so that agency, account and payee code set
        // below have the last word.
        cnab::le_cedente_400(cab, r, ced);
        ced.ContaBancaria.CodigoAgencia = r.texto(18, 21);
        ced.ContaBancaria.NumeroConta = r.texto(24, 28);
        // The account number and its digit also serve as payee code, which is what FormatarBoleto
        // prints, so a title read here can be printed again.
        ced.CodigoCedente = ced.ContaBancaria.NumeroConta;
        ced.ContaBancaria.DigitoConta = r.texto(29, 29);
        ced.DigitoCodigoCedente = ced.ContaBancaria.DigitoConta;
        t.SeuNumero = r.texto(38, 62);
        t.NossoNumero = r.texto(63, 70);
        t.Carteira = r.texto(83, 85);
        // Has to come before the credit date, which is read with the title's TipoOcorrencia.
        cnab::le_ocorrencia_400(r, b341_ocorrencias, t);
        t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        // Blank columns are settled first and give edOutros, so the number is read only when
        // something is there. "01" gives edDuplicataMercantil, and a code without a row gives
        // edOutros as well.
        t.EspecieDocumento =
            r.aparado(174, 175).isEmpty()
                ? edOutros
                : b341_especie_retorno(static_cast<int>(r.numero(174, 175, "Espécie do título")));
        t.ValorDespesaCobranca = r.valor(176, 188, "Tarifa de cobrança");
        cnab::le_valores_400(r, t);
        t.DataCredito = r.data6_credito(296, "Data do crédito", t.TipoOcorrencia);
        // Only the payer's name is taken from the detail here, so the type of registration is set
        // to a neutral value.
        t.Sacado.TipoInscricao = tiOutro;
        t.Sacado.Nome = r.texto(325, 354);
        // The eight columns are kept as they came, so the codes remain available beside the
        // description made from them.
        t.MotivoRejeicaoComando = r.texto(378, 385);
        t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    };
    return cnab::ler_retorno_400(cobranca, retorno, {QStringLiteral("341"), b341_nome, detalhe});
}

// Takes the code as the file has it, as text; the table's number and the digits that open its text
// are the same.
QString TgbBanco341::VerificaOcorrenciaOriginal(const QString& codigo) const {
    return cnab::texto_ocorrencia(b341_ocorrencias, codigo);
}

// Receives the whole group of columns 378-385 and gives one text for it, where bank 320 has a
// single reason of two columns.
QString TgbBanco341::VerificaMotivoRejeicaoComando(const QString& motivos) const {
    return cnab::ultimo_motivo(b341_motivos, motivos, 4);
}

// Listed under laCNAB400, the only layout this class has a table for. A new row in
// b341_ocorrencias appears here without further change.
std::vector<OcorrenciaBanco> TgbBanco341::TabelaOcorrencias() const {
    return cnab::tabela_ocorrencias(laCNAB400, b341_ocorrencias);
}

// Has to run before the bank is looked up by its class name. The string is the key, so it must
// stay the same even if the C++ class is renamed.
void registra_banco_341() {
    registra_classe_banco(QStringLiteral("TgbBanco341"),
                          [] { return std::make_unique<TgbBanco341>(); });
}

}  // namespace zx
