/*
 * Turns the fixed-width lines of a bank's return into typed fields and titles, refusing malformed
 * input with an ErroBoleto. Text is cut by position, checked as digits and only then taken as an
 * amount or a date, so a bad field stops the reading instead of becoming zero. The CNAB 400 loop
 * checks the header, gives each type 1 record to the bank's callback and ends at the trailer.
 * Callbacks fill a title in a fixed order: the payee's bank and the charges must be set before the
 * paid amounts are worked out.
 */
#include "finance/boletos/banks/leitura_cnab.h"

#include <QDate>

namespace zx::cnab {

// Positions count from 1 and include both ends: 109 to 110 becomes mid(108, 2). A line that is too
// short yields a clipped or empty view, not a read past its end. The sum has no overflow check, so
// fields must stay within 18 digits, which always fit in a qint64.
qint64 Leitura::numero(int inicio, int fim, const char* campo, bool aparar) const {
    QStringView v = linha_.mid(inicio - 1, fim - inicio + 1);
    if (aparar)
        v = v.trimmed();
    qint64 valor = 0;
    // Untrimmed, an empty field fails here and a blank one fails in the loop; trimmed, both skip
    // the loop and give 0.
    bool ok = aparar || !v.isEmpty();
    for (QChar c : v) {
        // Signs, separators and blanks between digits are refused, as are digits of other scripts,
        // which QChar::isDigit would accept.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            ok = false;
            break;
        }
        valor = valor * 10 + (c.unicode() - '0');
    }
    if (!ok)
        throw ErroBoleto(QStringLiteral("Linha %1: o campo %2 (posições %3 a %4) não é um "
                                        "número: \"%5\"")
                             .arg(numero_)
                             .arg(QString::fromUtf8(campo))
                             .arg(inicio)
                             .arg(fim)
                             .arg(v.toString()));
    return valor;
}

TDataHora Leitura::data8(int inicio, const char* campo, bool zeros_sem_data) const {
    if (zeros_sem_data && texto(inicio, inicio + 7) == QLatin1String("00000000"))
        return 0;
    const qint64 n = numero(inicio, inicio + 7, campo);
    // The date is split by arithmetic: 05032024 is read as 5032024, giving year 2024, month 503 %
    // 100 = 3 and day 5.
    return data(int(n % 10000), int(n / 10000 % 100), int(n / 1000000), inicio, inicio + 7, campo);
}

TDataHora Leitura::data6(int inicio, const char* campo, bool zeros_sem_data) const {
    if (zeros_sem_data && texto(inicio, inicio + 5) == QLatin1String("000000"))
        return 0;
    const qint64 n = numero(inicio, inicio + 5, campo);
    // 311270 gives aa = 70 and the year 1970, while 311269 gives 69 and 2069.
    const int aa = int(n % 100);
    return data(aa > 69 ? 1900 + aa : 2000 + aa, int(n / 100 % 100), int(n / 10000), inicio,
                inicio + 5, campo);
}

// The settling kinds skip the blank test, so blanks there reach data6 and are refused as not a
// number. For the other kinds blanks give 0. Zeros give 0 for both groups.
TDataHora Leitura::data6_credito(int inicio, const char* campo, TTipoOcorrencia tipo) const {
    switch (tipo) {
        case toRetornoLiquidado:
        case toRetornoLiquidadoEmCartorio:
        case toRetornoLiquidadoParcialmente:
        case toRetornoLiquidadoSaldoRestante:
        case toRetornoLiquidadoSemRegistro:
        case toRetornoLiquidadoPorConta:
            break;
        default:
            if (texto(inicio, inicio + 5).trimmed().isEmpty())
                return 0;
    }
    return data6(inicio, campo, true);
}

TDataHora Leitura::data(int ano, int mes, int dia, int inicio, int fim, const char* campo) const {
    // QDate does the calendar check, so digits that form no real day, such as 31 February, are
    // refused along with the zeros a caller did not allow.
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        throw ErroBoleto(QStringLiteral("Linha %1: o campo %2 (posições %3 a %4) não é uma "
                                        "data válida: \"%5\"")
                             .arg(numero_)
                             .arg(QString::fromUtf8(campo))
                             .arg(inicio)
                             .arg(fim)
                             .arg(texto(inicio, fim)));
    return data_hora(d);
}

void le_cedente_400(const Leitura& cabecalho, const Leitura& detalhe, TgbCedente& cedente) {
    // le_valores_400 later picks the meaning of the paid field from this code, so a bank's
    // callback has to run this function first.
    cedente.ContaBancaria.Banco.DefineCodigo(cabecalho.texto(77, 79));
    cedente.Nome = cabecalho.aparado(47, 76);
    cedente.TipoInscricao = inscricao_retorno(detalhe.texto(2, 3));
    cedente.NumeroCPFCGC = detalhe.texto(4, 17);
}

void le_valores_400(const Leitura& r, TgbTitulo& t) {
    t.ValorIOF = r.valor(215, 227, "Valor do IOF");
    t.ValorAbatimento = r.valor(228, 240, "Valor do abatimento");
    t.ValorDesconto = r.valor(241, 253, "Valor do desconto");
    t.ValorMoraJuros = r.valor(267, 279, "Juros de mora");
    t.ValorOutrosCreditos = r.valor(280, 292, "Outros créditos", true);
    // The charges are not read here: ValorDespesaCobranca and ValorOutrasDespesas must already be
    // in the title, or the derived amount ignores them.
    le_pago_400(r, t, t.Cedente.ContaBancaria.Banco.Codigo());
}

CampoPago400 campo_pago_400(const QString& codigo_banco) {
    return codigo_banco == QLatin1String("341") ? CampoPago400::liquido_tarifa : CampoPago400::bruto;
}

void le_pago_400(const Leitura& r, TgbTitulo& t, const QString& codigo_banco) {
    const TMoeda pago = r.valor(254, 266, "Valor pago", true);
    // With 100.00 in the field and 2.50 of charges, bank 341 gets ValorCreditado 100.00 and
    // ValorPago 102.50; the others get ValorPago 100.00 and ValorCreditado 97.50.
    const TMoeda despesas = t.ValorDespesaCobranca + t.ValorOutrasDespesas;
    if (campo_pago_400(codigo_banco) == CampoPago400::liquido_tarifa) {
        t.ValorCreditado = pago;
        // Without a payment the derived amount stays 0; otherwise an entry that only reports
        // charges would show a payment equal to them, or a negative credit in the other branch.
        t.ValorPago = pago > 0 ? pago + despesas : 0;
    } else {
        t.ValorPago = pago;
        t.ValorCreditado = pago > 0 ? pago - despesas : 0;
    }
}

// Both amounts stand in the record, so no charges are added or subtracted and the order of reading
// does not matter.
void le_pago_240(const Leitura& r, TgbTitulo& t) {
    t.ValorPago = r.valor(78, 92, "Valor pago", true);
    t.ValorCreditado = r.valor(93, 107, "Valor líquido", true);
}

qsizetype inicia_retorno(TgbCobranca& cobranca, const QStringList& linhas) {
    // Clearing comes before the empty check, so a refused file does not leave the titles of an
    // earlier reading behind.
    cobranca.Titulos.Clear();
    if (linhas_uteis(linhas) == 0)
        retorno_vazio();
    return linhas.first().size();
}

void recusa_tamanho(TgbCobranca& cobranca, qsizetype tamanho) {
    // Set before the throw, so a caller that catches the error can still see how the file was
    // classified.
    cobranca.LayoutArquivo = laOutro;
    throw ErroBoleto(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

bool le_retorno_240_400(TgbCobranca& cobranca, const QStringList& linhas,
                        const std::function<bool()>& ler_400) {
    const qsizetype tamanho = inicia_retorno(cobranca, linhas);
    if (tamanho == 240) {
        // Known for what it is, and refused: this bank's returns are read in CNAB 400 only.
        cobranca.LayoutArquivo = laCNAB240;
        throw ErroBoleto(QStringLiteral("O arquivo é um retorno CNAB 240 (registros de 240 posições) e o retorno "
                                        "deste banco é lido somente no layout CNAB 400: nenhum título foi lido"));
    }
    if (tamanho != 400)
        recusa_tamanho(cobranca, tamanho);
    cobranca.LayoutArquivo = laCNAB400;
    return ler_400();
}

TTipoInscricao inscricao_retorno(const QString& codigo) {
    if (codigo == QLatin1String("1") || codigo == QLatin1String("01"))
        return tiPessoaFisica;
    if (codigo == QLatin1String("2") || codigo == QLatin1String("02"))
        return tiPessoaJuridica;
    return tiOutro;
}

void confere_tamanho(const QString& linha, int numero, int tamanho) {
    if (linha.size() != tamanho)
        throw ErroBoleto(QStringLiteral("Linha %1: tamanho de registro inválido: %2")
                             .arg(numero)
                             .arg(linha.size()));
}

int linhas_uteis(const QStringList& linhas) {
    int n = static_cast<int>(linhas.size());
    // Only the tail is cut: of five lines whose last two are blank, three count. A blank line
    // between records still counts and meets the width check.
    while (n > 0 && linhas.at(n - 1).trimmed().isEmpty())
        --n;
    return n;
}

void sem_trailer(int ultima) {
    throw ErroBoleto(
        QStringLiteral("Linha %1: o retorno termina sem o trailer do arquivo").arg(ultima));
}

void retorno_vazio() {
    throw ErroBoleto(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void confere_detalhes_lidos(int titulos, int linha_ignorada, const QString& registro) {
    // Both conditions are needed: a file with just a header and a trailer is a valid return of no
    // titles, and skipped records are fine once some title was read.
    if (titulos == 0 && linha_ignorada > 0) {
        throw ErroBoleto(QStringLiteral("Linha %1: registro de detalhe %2 não lido por este leitor; nenhum título "
                                        "do arquivo foi lido")
                             .arg(linha_ignorada)
                             .arg(registro));
    }
}

void recusa_banco(const QString& codigo, const QString& nome) {
    throw ErroBoleto(
        QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nome));
}

// Trimming precedes the width check, so " 7" gives 7 with a width of 2. The -1 keeps blanks apart
// from a real code 0, which an empty loop would otherwise return.
int codigo_numerico(QStringView texto, int largura) {
    texto = texto.trimmed();
    if (texto.isEmpty() || texto.size() > largura)
        return -1;
    int n = 0;
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// The first match wins if a code is repeated. The pointer leads into the caller's table and lives
// no longer than it.
const Ocorrencia* procura_ocorrencia(std::span<const Ocorrencia> tabela, qint64 codigo) {
    for (const Ocorrencia& o : tabela)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

namespace {

QString texto_de(const Ocorrencia* o) {
    return o && o->texto ? QString::fromUtf8(o->texto) : QString();
}

}  // namespace

QString texto_ocorrencia(std::span<const Ocorrencia> tabela, QStringView codigo, int largura) {
    return texto_de(procura_ocorrencia(tabela, codigo_numerico(codigo, largura)));
}

QString texto_motivo(std::span<const Motivo> motivos, qint64 codigo) {
    for (const Motivo& m : motivos)
        if (m.codigo == codigo)
            return QString::fromUtf8(m.texto);
    return {};
}

QString ultimo_motivo(std::span<const Motivo> motivos, QStringView campo, int pares) {
    QString texto;
    // Steps through whole pairs; an odd last character is left out. With pares = 3, "0307"
    // followed by two blanks gives the text of 07 if the list has it, else that of 03, since a
    // pair without text does not erase an earlier find.
    for (qsizetype i = 0; i + 1 < campo.size() && i < 2 * pares; i += 2) {
        QString achado = texto_motivo(motivos, codigo_numerico(campo.mid(i, 2)));
        if (!achado.isEmpty())
            texto = std::move(achado);
    }
    return texto;
}

std::vector<OcorrenciaBanco> tabela_ocorrencias(TLayoutArquivo layout,
                                                std::span<const Ocorrencia> tabela) {
    std::vector<OcorrenciaBanco> t;
    t.reserve(tabela.size());
    for (const Ocorrencia& o : tabela)
        t.push_back({layout, QStringLiteral("%1").arg(o.codigo, 2, 10, QLatin1Char('0')), o.tipo,
                     texto_de(&o)});
    return t;
}

void le_ocorrencia_400(const Leitura& r, std::span<const Ocorrencia> tabela, TgbTitulo& t) {
    t.OcorrenciaOriginal = r.texto(109, 110);
    // The field is read untrimmed, so a blank or non-numeric code refuses the file; only a numeric
    // code that the table lacks falls back to the generic kind.
    const Ocorrencia* o = procura_ocorrencia(tabela, r.numero(109, 110, "Código de ocorrência"));
    t.DescricaoOcorrenciaOriginal = texto_de(o);
    t.TipoOcorrencia = o ? o->tipo : toRetornoOutrasOcorrencias;
}

// Returns true or throws, never false. Titles are added as they are read, so an error halfway
// leaves the earlier ones in Titulos and the caller must not take them for a complete file.
bool ler_retorno_400(TgbCobranca& cobranca, const QStringList& linhas, const Retorno400& banco) {
    cobranca.Titulos.Clear();
    const int total = linhas_uteis(linhas);
    if (total == 0)
        retorno_vazio();
    const QString& primeira = linhas.at(0);
    if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw ErroBoleto(cobranca.NomeArquivo +
                         QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // Comes after the prefix test, so a foreign file is named as such whatever its length, and
    // before the header fields are read, which need the full record.
    if (primeira.size() != 400) {
        cobranca.LayoutArquivo = laOutro;
        throw ErroBoleto(
            QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes")
                .arg(primeira.size()));
    }
    cobranca.LayoutArquivo = laCNAB400;
    const Leitura cabecalho(primeira, 1);
    if (cabecalho.texto(77, 79) != banco.codigo_banco)
        recusa_banco(banco.codigo_banco, banco.nome_banco);
    // The bank's own callback replaces both assignments below, so it has to set the date and the
    // number itself.
    if (banco.cabecalho) {
        banco.cabecalho(cabecalho, cobranca);
    } else {
        cobranca.DataArquivo = cabecalho.data6(95, "Data de gravação do arquivo", true);
        cobranca.NumeroArquivo =
            static_cast<int>(cabecalho.numero(109, 113, "Número do arquivo de retorno", true));
    }

    int ignorada = 0;
    QChar tipo_ignorado;
    for (int i = 1; i < total; ++i) {
        const QString& linha = linhas.at(i);
        // Must precede at(0), which needs a line that is not empty.
        confere_tamanho(linha, i + 1, 400);
        const QChar tipo = linha.at(0);
        if (tipo == QLatin1Char('9')) {
            if (i + 1 < total)
                throw ErroBoleto(
                    QStringLiteral("Linha %1: registros após o trailer do arquivo").arg(i + 2));
            confere_detalhes_lidos(cobranca.Titulos.Count(), ignorada,
                                   QStringLiteral("do tipo \"%1\"").arg(tipo_ignorado));
            return true;
        }
        if (tipo != QLatin1Char('1')) {
            if (ignorada == 0) {
                ignorada = i + 1;
                tipo_ignorado = tipo;
            }
            continue;
        }
        // Each detail starts from a fresh title: nothing carries over from the one before.
        TgbTitulo titulo;
        // The Leitura only views the text held by linhas, so the callback must copy what it keeps.
        banco.detalhe(cabecalho, Leitura(linha, i + 1), titulo);
        cobranca.Titulos.AdicionaCopia(titulo);
    }
    // Reached only when no type 9 record ended the loop; total is also the number of the last line
    // that counts.
    sem_trailer(total);
}

}  // namespace zx::cnab
