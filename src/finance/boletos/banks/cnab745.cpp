/*
 * Writes and reads CNAB400 collection files for the banks that share one record design, with a
 * Leiaute carrying what varies: widths, tables, fillers and flags. For a remittance, gera_remessa
 * checks the layout and cnab::gera_remessa_400 calls back here for header, detail and trailer,
 * passing the sequence number and, for the trailer, the sum. For a return file, le_retorno_400
 * checks size and identification before cnab::ler_retorno_400 takes over, with b745_le_detalhe to
 * read the details. The Banco class binds one Leiaute to these functions and takes the printed
 * boleto from boleto745.
 */
#include "finance/boletos/banks/cnab745.h"

#include "finance/boletos/banks/boleto745.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

#include <QDate>

namespace zx::cnab745 {

namespace {

[[noreturn]] void b745_recusa(const QString& motivo, const TgbTitulo& t) {
    throw ErroBoleto(QStringLiteral("%1 em remessa - Nosso número: %2").arg(motivo, t.NossoNumero));
}

// Only occurrences in the bank's own table can be sent. The last call has to end in an exception,
// as no return follows it.
QString b745_ocorrencia(const Leiaute& b, const TgbTitulo& t) {
    for (const CodigoRemessa& c : b.ocorrencias_remessa)
        if (c.tipo == t.TipoOcorrencia)
            return QLatin1String(c.codigo);
    cnab::recusa_ocorrencia(t);
}

// A kind without a code of its own goes as "07", the bank's code for other documents.
QLatin1StringView b745_especie(TEspecieDocumento especie) {
    return especie == edDuplicataMercantil ? QLatin1StringView("01") : QLatin1StringView("07");
}

QString b745_nosso_numero(const Leiaute& b, const TgbTitulo& t) {
    // A number, right-aligned with zeros as the bars carry it: zeros after the digits would
    // register another own number. Only digits past the field's width are refused.
    QString digitos = Formatar(t.NossoNumero, static_cast<int>(t.NossoNumero.size()), false, QLatin1Char('0'));
    // Leading zeros do not count towards the limit: with a width of 12, 000000000012345 has five
    // digits and passes, while thirteen significant digits are refused.
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    if (digitos.size() > b.largura_nosso_numero)
        b745_recusa(
            QStringLiteral("Nosso número com mais de %1 posições").arg(b.largura_nosso_numero), t);
    return Formatar(t.NossoNumero, b.largura_nosso_numero, false, QLatin1Char('0'));
}

QString b745_sequencia(qsizetype numero) {
    return Formatar(QString::number(numero), 6, false, QLatin1Char('0'));
}

// The processing date of the first title; the batch window fills none, so the file's own date
// stands in for it.
TDataHora b745_data_processamento(const TgbCobranca& cob, const TgbTitulo& primeiro) {
    return data_de(primeiro.DataProcessamento).isValid() ? primeiro.DataProcessamento
                                                         : cob.DataArquivo;
}

// Fields are laid end to end, so a width changed here shifts what follows: 108 positions come
// before the file number, then 6 + 280 + 6 complete the 400. The number sits at 109 to 114, the
// same place le_retorno_400 reads it from, and a bank without one gets six blanks to hold the
// columns.
QString b745_header(const Leiaute& b, const TgbCobranca& cob, const TgbTitulo& primeiro) {
    cnab::Registro r(400);
    r.fixo(QLatin1StringView("01REMESSA01"))
        .txt(QStringLiteral("COBRANCA"), 15)
        .txt(primeiro.Cedente.CodigoCedente, 20)
        .txt(primeiro.Cedente.Nome, 30)
        .num(cnab::codigo_banco_titulo(primeiro), 3)
        .txt(b.nome, 15)
        .campos(cnab::data_exigida_remessa(primeiro, b745_data_processamento(cob, primeiro),
                                           QStringLiteral("Data de processamento"), true))
        .fixo(QLatin1StringView("01600BPI"));
    if (b.numero_arquivo)
        r.num(cob.NumeroArquivo, 6);
    else
        r.brancos(6);
    return r.brancos(280).fixo(QLatin1StringView("000001")).texto();
}

// The zeros and the own number together take 14 positions, so the number ends at position 76
// whatever the bank's width: with 12, two zeros fill 63 and 64 and the number runs from 65 to 76.
// A width above 14 has no room in this record.
QString b745_detalhe(const Leiaute& b, const TgbTitulo& t, qsizetype sequencia) {
    const TgbEndereco& end = t.Sacado.Endereco;
    return cnab::Registro(400)
        .fixo(QLatin1StringView("1"))
        .campos(cnab::tipo_inscricao_400(t.Cedente.TipoInscricao))
        .num(t.Cedente.NumeroCPFCGC, 14)
        .txt(t.Cedente.CodigoCedente, 20)
        .txt(t.SeuNumero, 25)
        .zeros(14 - b.largura_nosso_numero)
        .campos(b745_nosso_numero(b, t))
        .campos(QString(31, b.preenche_77_107))
        .txt(t.Carteira, 1)
        .campos(b745_ocorrencia(b, t))
        .txt(t.NumeroDocumento, 10)
        .campos(cnab::data_exigida_remessa(t, t.DataVencimento,
                                           QStringLiteral("Data de vencimento"), true))
        .campos(cnab::valor_remessa(t, t.ValorDocumento, 13))
        .num(cnab::codigo_banco_titulo(t), 3)
        .fixo(QLatin1StringView("00000"))
        .fixo(b745_especie(t.EspecieDocumento))
        .fixo(t.AceiteDocumento == adSim ? QLatin1StringView("A") : QLatin1StringView("N"))
        .campos(
            cnab::data_exigida_remessa(t, t.DataDocumento, QStringLiteral("Data de emissão"), true))
        .fixo(QLatin1StringView("0000"))
        .campos(cnab::valor_remessa(t, t.ValorMoraJuros, 13))
        .campos(cnab::data_remessa(t.DataDesconto, true))
        .campos(cnab::valor_remessa(t, t.ValorDesconto, 13))
        .campos(cnab::valor_remessa(t, t.ValorIOF, 13))
        .campos(cnab::valor_remessa(t, t.ValorAbatimento, 13))
        .campos(cnab::tipo_inscricao_400(t.Sacado.TipoInscricao))
        .num(t.Sacado.NumeroCPFCGC, 14)
        .txt(t.Sacado.Nome, 40)
        .endereco_400(end)
        .brancos(40)
        .fixo(b.detalhe_392_393)
        .fixo(QLatin1StringView("9"))
        .campos(b745_sequencia(sequencia))
        .texto();
}

// Both branches fill 394 positions before the sequence number. The sum is in centavos and has 13
// digits, so 9999999999999 still fits, and one centavo more is refused rather than cut.
QString b745_trailer(const Leiaute& b, const TgbCobranca& cob, std::int64_t soma_centavos,
                     qsizetype sequencia) {
    cnab::Registro r(400);
    if (b.numero_arquivo) {
        const QString soma = QString::number(soma_centavos);
        if (soma.size() > 13)
            throw ErroBoleto(QStringLiteral(
                "A soma dos valores da remessa passa de 99.999.999.999,99: divida os títulos "
                "em mais de um arquivo"));
        r.fixo(QLatin1StringView("91"))
            .num(cob.Titulos.Count(), 8)
            .num(soma, 13)
            .brancos(368)
            .num(cob.NumeroArquivo, 3);
    } else {
        r.fixo(QLatin1StringView("9")).brancos(393);
    }
    return r.campos(b745_sequencia(sequencia)).texto();
}

}  // namespace

bool gera_remessa(const Leiaute& banco, TgbCobranca& cobranca, QStringList& remessa) {
    // False tells the caller that no file was made for another layout. gera_remessa_400 does not
    // check this itself, so whoever calls it directly answers for the layout.
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return gera_remessa_400(banco, cobranca, remessa);
}

bool gera_remessa_400(const Leiaute& banco, TgbCobranca& cobranca, QStringList& remessa) {
    // The shared generator's callbacks have no Leiaute parameter, so the lambdas carry it. They
    // capture by reference, which holds because banco and cobranca outlive the call below.
    const auto cabecalho = [&banco](const TgbCobranca& cob, const TgbTitulo& primeiro) {
        return b745_header(banco, cob, primeiro);
    };
    const auto detalhe = [&banco](const TgbTitulo& t, int sequencia) {
        return b745_detalhe(banco, t, sequencia);
    };
    const auto trailer = [&banco, &cobranca](int, std::int64_t soma, int sequencia) {
        return b745_trailer(banco, cobranca, soma, sequencia);
    };
    return cnab::gera_remessa_400(
        cobranca, {QString(banco.codigo), QString(banco.nome), cabecalho, detalhe, trailer},
        remessa);
}

namespace {

void b745_le_detalhe(const Leiaute& b, const cnab::Leitura& cab, const cnab::Leitura& r,
                     TgbTitulo& t) {
    TgbCedente& ced = t.Cedente;
    cnab::le_cedente_400(cab, r, ced);
    t.SeuNumero = r.texto(38, 62);
    // Counted back from 76, mirroring b745_detalhe: a width of 12 reads 65 to 76.
    t.NossoNumero = r.texto(77 - b.largura_nosso_numero, 76);
    t.Carteira = r.texto(108, 108);
    cnab::le_ocorrencia_400(r, b.ocorrencias_retorno, t);
    // The file carries one date: the credit is taken to be the day of the occurrence.
    t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
    t.DataCredito = t.DataOcorrencia;
    t.NumeroDocumento = r.texto(117, 126);
    t.ValorDocumento = r.valor(153, 165, "Valor do título");
    // With the flag set, 173 is the account digit and the agency has four positions; otherwise
    // that position is the agency's fifth.
    if (b.digito_conta_173) {
        ced.ContaBancaria.CodigoAgencia = r.texto(169, 172);
        ced.ContaBancaria.DigitoConta = r.texto(173, 173);
    } else {
        ced.ContaBancaria.CodigoAgencia = r.texto(169, 173);
    }
    t.ValorDespesaCobranca = r.valor(176, 188, "Tarifa de cobrança");
    t.ValorIOF = r.valor(215, 227, "Valor do IOF");
    t.ValorAbatimento = r.valor(228, 240, "Valor do abatimento");
    t.ValorDesconto = r.valor(241, 253, "Valor do desconto");
    t.ValorMoraJuros = r.valor(267, 279, "Juros de mora");
    cnab::le_pago_400(r, t, QString::fromLatin1(b.codigo));
    // Blanks around the amount are allowed, an all-blank field is not.
    if (b.outros_creditos)
        t.ValorOutrosCreditos =
            r.valor(280, 292, "Outros créditos", !r.aparado(280, 292).isEmpty());
    // A width of 20 covers 302 to 321, ten two-position codes.
    const int fim_motivos = 301 + b.largura_motivos;
    t.MotivoRejeicaoComando = r.texto(302, fim_motivos);
    // With no table of reasons, the raw codes serve as the description and their digits are not
    // checked.
    if (b.motivos.empty()) {
        t.DescricaoMotivoRejeicaoComando = t.MotivoRejeicaoComando;
        return;
    }
    // Here numero is called for its check alone and its result is dropped: a pair that is filled
    // in must be a number before descricao_motivos converts it. Blank pairs are skipped.
    for (int p = 302; p < fim_motivos; p += 2)
        if (!r.aparado(p, p + 1).isEmpty())
            r.numero(p, p + 1, "Motivo de rejeição", true);
    t.DescricaoMotivoRejeicaoComando = descricao_motivos(b, t.MotivoRejeicaoComando);
}

}  // namespace

bool le_retorno(const Leiaute& banco, TgbCobranca& cobranca, const QStringList& retorno) {
    return cnab::le_retorno_240_400(cobranca, retorno,
                                    [&] { return le_retorno_400(banco, cobranca, retorno); });
}

bool le_retorno_400(const Leiaute& banco, TgbCobranca& cobranca, const QStringList& retorno) {
    // Cleared before any check, so a refused file leaves no titles of an earlier reading in the
    // collection.
    cobranca.Titulos.Clear();
    // The call inside has to throw, because first() below needs a list with at least one line.
    if (cnab::linhas_uteis(retorno) == 0)
        cnab::retorno_vazio();
    // The size first, then the kind of file, in the bank's order and words.
    const QString& primeira = retorno.first();
    if (primeira.size() != 400) {
        // Set before the exception, so a caller that catches it finds laOutro and not an earlier
        // layout.
        cobranca.LayoutArquivo = laOutro;
        throw ErroBoleto(
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes")
                .arg(primeira.size()));
    }
    if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw ErroBoleto(cobranca.NomeArquivo +
                         QStringLiteral(" não é um arquivo de retorno de cobrança com layout "
                                        "CNAB400"));
    const auto cabecalho = [&banco](const cnab::Leitura& cab, TgbCobranca& cob) {
        cob.DataArquivo = cab.data6(95, "Data de gravação do arquivo", true);
        if (banco.numero_arquivo)
            cob.NumeroArquivo = static_cast<int>(cab.numero(
                109, 114, "Número do arquivo de retorno", !cab.aparado(109, 114).isEmpty()));
    };
    const auto detalhe = [&banco](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        b745_le_detalhe(banco, cab, r, t);
    };
    return cnab::ler_retorno_400(cobranca, retorno,
                                 {QString(banco.codigo), QString(banco.nome), detalhe, cabecalho});
}

QString descricao_ocorrencia(const Leiaute& banco, const QString& codigo) {
    return cnab::texto_ocorrencia(banco.ocorrencias_retorno, codigo);
}

// Reads up to ten two-position codes from the left. Five characters give the pairs at 0 and 2, the
// fifth being ignored; a code without text in the table adds nothing, and each text found is
// followed by a blank.
QString descricao_motivos(const Leiaute& banco, const QString& motivos) {
    QString texto;
    for (qsizetype i = 0; i + 1 < motivos.size() && i < 2 * 10; i += 2) {
        const QString m = cnab::texto_motivo(banco.motivos,
                                             cnab::codigo_numerico(QStringView(motivos).mid(i, 2)));
        if (!m.isEmpty())
            texto += m + QLatin1Char(' ');
    }
    return texto;
}

std::vector<OcorrenciaBanco> tabela_ocorrencias(const Leiaute& banco) {
    // Only the return table is listed, under CNAB400, the one layout gera_remessa accepts.
    return cnab::tabela_ocorrencias(laCNAB400, banco.ocorrencias_retorno);
}

// From here down the methods pass leiaute_ to the functions above or call boleto745, so a
// difference between banks in the file records belongs in the Leiaute.
void Banco::GetNomeBanco(QString& nome) {
    nome = leiaute_.nome;
}

void Banco::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    digito = boleto745::digito_nosso_numero(titulo);
}

// The own number goes through digitos_boleto twice: first at the file's width, with the result
// dropped, then at 15 inside boleto745::campo_livre. When the first check throws, campo_livre is
// left unassigned.
void Banco::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    // The bars hold 15 digits, the bank's file fewer: a boleto whose own number the remittance
    // could not register is refused when printed, not afterwards.
    (void)digitos_boleto(titulo, titulo.NossoNumero, leiaute_.largura_nosso_numero, "Nosso número");
    campo_livre = boleto745::campo_livre(titulo);
}

void Banco::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                           QString& nosso_numero, QString& carteira, QString& especie_documento) {
    boleto745::formata_boleto(titulo, agencia_codigo_cedente, nosso_numero, carteira,
                              especie_documento);
}

bool Banco::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    return gera_remessa(leiaute_, cobranca, remessa);
}

bool Banco::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    return le_retorno(leiaute_, cobranca, retorno);
}

std::vector<OcorrenciaBanco> Banco::TabelaOcorrencias() const {
    return tabela_ocorrencias(leiaute_);
}

}  // namespace zx::cnab745
