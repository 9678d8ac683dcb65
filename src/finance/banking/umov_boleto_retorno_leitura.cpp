#include "finance/banking/umov_boleto_retorno_leitura.h"

#include "finance/boletos/banks/gbCob001.h"
#include "finance/boletos/banks/gbCob237.h"
#include "finance/boletos/banks/gbCob341.h"
#include "finance/boletos/banks/leitura_cnab.h"

#include <cmath>
#include <memory>
#include <optional>

namespace zx::bancario {

namespace {

// Positions are 1-based and inclusive; 0 where the layout has no such field.
struct PosRetorno {
    int ini = 0, fim = 0;
};

// What sets each bank's detail record apart; CNAB 240 amounts and dates are the segment U's,
// the same for every bank.
struct LayoutRetornoBanco {
    const char* banco;
    int tamanho;
    PosRetorno ocorrencia;  // segment T in CNAB 240
    PosRetorno documento, sacado;
    PosRetorno motivo;
    // CNAB 400 only
    PosRetorno boleto, pagamento, credito, despesas, abatimento, desconto, pago, juros;
    PosRetorno outras_despesas;  // charged beside the collection fee (protest costs)
    // Where the bank's manual leaves the paid field's meaning open: what is taken, for the
    // window to say; null where the manual defines it.
    const char* premissa;
};

// The paid field, bank by bank:
// - 001, 085, 104 (CNAB 240, FEBRABAN segments T and U, the Caixa's SICOB and SIGCB alike): U 78-92
//   "valor pago pelo pagador", gross; the fee at T 199-213 and other charges at U 108-122 are
//   the bank's; U 93-107 is the net credited, U 18-32 interest and fine, 33-47 discount, 48-62
//   abatement, 123-137 other credits: received on the title beside the payer's payment, booked
//   with the interest, so the net is paid − charges + other credits.
// - 237 (Bradesco CNAB 400): 254-266 "valor pago", gross; collection fee at 176-188, other
//   charges (protest costs) at 189-201, abatement 228-240, discount 241-253, interest 267-279,
//   other credits 280-292.
// - 341 (Itaú CNAB 400): 254-266 "valor principal", the amount put into the account, that is the
//   payer's payment less the collection fee at 176-188 (the fee taken from the credit, as the
//   bank's files do on the usual agreement); abatement 228-240, discount 241-253, interest
//   267-279, other credits 280-292.
// The CNAB 400 meaning is the library's (cnab::campo_pago_400), the one rule of both readers.
constexpr LayoutRetornoBanco kLayoutsRetorno[] = {
    {"001", 240, {16, 17}, {59, 73}, {149, 188}, {214, 223}, {}, {}, {}, {}, {}, {}, {}, {}, {}, nullptr},
    {"085", 240, {16, 17}, {}, {149, 188}, {214, 223}, {}, {}, {}, {}, {}, {}, {}, {}, {}, nullptr},
    {"104", 240, {16, 17}, {59, 73}, {149, 188}, {214, 223}, {}, {}, {}, {}, {}, {}, {}, {}, {}, nullptr},
    {"237", 400, {109, 110}, {117, 126}, {}, {319, 328},
     {76, 81}, {111, 116}, {}, {176, 188}, {228, 240}, {241, 253}, {254, 266}, {267, 279}, {189, 201},
     nullptr},
    {"341", 400, {109, 110}, {117, 126}, {325, 354}, {378, 385},
     {63, 70}, {111, 116}, {296, 301}, {176, 188}, {228, 240}, {241, 253}, {254, 266}, {267, 279}, {},
     "O Valor Principal do Itaú (posições 254 a 266) é Tomado como o Valor Creditado em Conta, já "
     "Descontada a Tarifa de Cobrança (posições 176 a 188): o Valor Pago pelo Sacado é a Soma dos Dois."},
};

// Segments T and U, banks 001, 085 and 104. The bank's fee is in T, its other charges in U.
constexpr PosRetorno kTTarifa{199, 213};
constexpr PosRetorno kUJuros{18, 32}, kUDesconto{33, 47}, kUAbatimento{48, 62}, kUPago{78, 92},
    kUOutrasDespesas{108, 122}, kUOutrosCreditos{123, 137}, kUPagamento{138, 145}, kUCredito{146, 153};

const LayoutRetornoBanco* layout_retorno(const QString& banco) {
    for (const LayoutRetornoBanco& l : kLayoutsRetorno) {
        if (banco == QLatin1String(l.banco)) {
            return &l;
        }
    }
    return nullptr;
}

QString campo_retorno(const QString& linha, PosRetorno p) {
    if (p.ini == 0) {
        return {};
    }
    return linha.mid(p.ini - 1, p.fim - p.ini + 1);
}

bool so_digitos_retorno(const QString& t) {
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// A broken line: the whole file is refused naming it.
struct LinhaInvalida {
    int linha;
    QString motivo;
};

// An amount of n − 2 integer and 2 decimal digits; blanks are an empty field (0).
double valor_retorno(const QString& linha, int n, PosRetorno p, const char* nome) {
    const QString t = campo_retorno(linha, p);
    if (t.trimmed().isEmpty()) {
        return 0;
    }
    if (!so_digitos_retorno(t)) {
        throw LinhaInvalida{n, QStringLiteral("o valor %1 (posições %2 a %3) não é numérico: \"%4\"")
                                   .arg(QString::fromUtf8(nome))
                                   .arg(p.ini)
                                   .arg(p.fim)
                                   .arg(t)};
    }
    return t.toLongLong() / 100.0;
}

// DDMMYY or DDMMYYYY; blanks or zeros are no date. Two-digit years are of this century.
QDate data_retorno(const QString& linha, int n, PosRetorno p, const char* nome) {
    const QString t = campo_retorno(linha, p);
    if (t.trimmed().isEmpty() || (so_digitos_retorno(t) && t.toLongLong() == 0)) {
        return {};
    }
    QDate d;
    if (so_digitos_retorno(t)) {
        const int ano = t.size() == 6 ? 2000 + t.mid(4, 2).toInt() : t.mid(4, 4).toInt();
        d = QDate(ano, t.mid(2, 2).toInt(), t.mid(0, 2).toInt());
    }
    if (!d.isValid()) {
        throw LinhaInvalida{n, QStringLiteral("a data %1 (posições %2 a %3) não é válida: \"%4\"")
                                   .arg(QString::fromUtf8(nome))
                                   .arg(p.ini)
                                   .arg(p.fim)
                                   .arg(t)};
    }
    return d;
}

double arredonda_retorno(double v) {
    return std::round(v * 100) / 100;
}

qint64 inteiro_retorno(const QString& t) {
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// The bank's number of the boleto from a segment T.
qint64 boleto_segmento_t(const QString& banco, const QString& linha, bool sigcb) {
    if (sigcb) {
        // SIGCB: the own number in 15 digits at 42-56, as the remittance registered it; read
        // whole, so one that differs only in its leading digits is another title.
        const QString n = linha.mid(41, 15);
        return so_digitos_retorno(n) ? inteiro_retorno(n) : 0;
    }
    if (banco == QLatin1String("001")) {
        return inteiro_retorno(linha.mid(44, 10));
    }
    if (banco == QLatin1String("085")) {
        return inteiro_retorno(linha.mid(37, 20).trimmed().mid(8, 12));
    }
    const QString n = linha.mid(46, 11).trimmed();
    if (n.startsWith(QLatin1String("82"))) {
        return inteiro_retorno(n.mid(2, 8));
    }
    if (n.startsWith(QLatin1Char('9'))) {
        return inteiro_retorno(n.mid(1, 9));
    }
    return inteiro_retorno(n.mid(0, 10));
}

// The bank's own table of occurrences, one per file.
class OcorrenciasRetorno {
public:
    OcorrenciasRetorno(const QString& banco, TLayoutArquivo layout) : banco_(banco), layout_(layout) {
        classe_ = cria_classe_banco(QStringLiteral("TgbBanco") + banco);
        if (classe_) {
            for (const OcorrenciaBanco& o : classe_->TabelaOcorrencias()) {
                if (o.layout == layout) {
                    tabela_.push_back(o);
                }
            }
            // A bank that names its codes once, for any layout.
            if (tabela_.empty()) {
                tabela_ = classe_->TabelaOcorrencias();
            }
        }
    }

    void classifica(RegistroRetorno& r, const QString& motivos) const {
        r.tipo = toRetornoOutrasOcorrencias;
        r.texto_ocorrencia.clear();
        for (const OcorrenciaBanco& o : tabela_) {
            if (o.codigo == r.ocorrencia) {
                r.tipo = o.tipo;
                r.texto_ocorrencia = o.texto;
                break;
            }
        }
        if (r.tipo == toRetornoRegistroRecusado || r.tipo == toRetornoComandoRecusado) {
            r.motivo = texto_motivo(r.ocorrencia, motivos);
        }
    }

private:
    QString texto_motivo(const QString& ocorrencia, const QString& motivos) const {
        QString texto;
        if (banco_ == QLatin1String("001")) {
            texto = static_cast<TgbBanco001*>(classe_.get())
                        ->VerificaMotivoRejeicaoComando(ocorrencia, motivos.left(2), layout_);
        } else if (banco_ == QLatin1String("237")) {
            texto = static_cast<TgbBanco237*>(classe_.get())->VerificaMotivoRejeicaoComando(motivos.left(2));
        } else if (banco_ == QLatin1String("341")) {
            texto = static_cast<TgbBanco341*>(classe_.get())->VerificaMotivoRejeicaoComando(motivos);
        }
        return texto.isEmpty() ? QStringLiteral("Motivo ") + motivos.trimmed() : texto;
    }

    QString banco_;
    TLayoutArquivo layout_;
    std::unique_ptr<TgbClasseBanco> classe_;
    std::vector<OcorrenciaBanco> tabela_;
};

QString ocorrencia_retorno(const QString& linha, int n, PosRetorno p) {
    const QString t = campo_retorno(linha, p);
    if (t.size() != 2 || !so_digitos_retorno(t)) {
        throw LinhaInvalida{n, QStringLiteral("o código de ocorrência (posições %1 a %2) não tem dois dígitos: \"%3\"")
                                   .arg(p.ini)
                                   .arg(p.fim)
                                   .arg(t)};
    }
    return t;
}

// A liquidation must say when it was paid.
void exige_data_pagamento(const RegistroRetorno& r, int n) {
    if (r.liquidacao() && !r.data_pagamento.isValid()) {
        throw LinhaInvalida{n, QStringLiteral("o pagamento não informa a data")};
    }
}

// A file whose every detail was left out, or that has none, would read as one of no payments.
void exige_algum_registro(const ArquivoRetorno& arquivo, int ignorada, const char* registro, int linhas) {
    if (arquivo.registros.empty() && ignorada > 0) {
        throw LinhaInvalida{ignorada, QStringLiteral("%1 que este leitor não lê; nenhum registro do arquivo foi lido")
                                          .arg(QString::fromUtf8(registro))};
    }
    if (arquivo.registros.empty()) {
        throw LinhaInvalida{linhas, QStringLiteral("o arquivo não traz nenhum título (nenhum registro de detalhe, só "
                                                   "header e trailer)")};
    }
}

void le_registros_400(const LayoutRetornoBanco& l, const QStringList& linhas, ArquivoRetorno& arquivo) {
    const OcorrenciasRetorno ocorrencias(QString::fromLatin1(l.banco), laCNAB400);
    const int total = static_cast<int>(linhas.size());
    int ignorada = 0;
    for (int i = 0; i < total; ++i) {
        const QString& s = linhas[i];
        const int n = i + 1;
        const QChar tipo = s.at(0);
        if (i == 0) {
            if (tipo != QLatin1Char('0')) {
                throw LinhaInvalida{n, QStringLiteral("o arquivo não começa pelo registro header (tipo 0)")};
            }
            continue;
        }
        if (tipo == QLatin1Char('0')) {
            throw LinhaInvalida{n, QStringLiteral("registro header (tipo 0) fora do lugar")};
        }
        if (tipo == QLatin1Char('9')) {
            if (i != total - 1) {
                throw LinhaInvalida{n, QStringLiteral("registro trailer (tipo 9) antes do fim do arquivo")};
            }
            continue;
        }
        if (i == total - 1) {
            throw LinhaInvalida{n, QStringLiteral("o arquivo não termina pelo registro trailer (tipo 9)")};
        }
        if (tipo != QLatin1Char('1')) {
            ignorada = ignorada ? ignorada : n;
            continue;  // records the window does not use
        }
        RegistroRetorno r;
        r.linha = n;
        r.ocorrencia = ocorrencia_retorno(s, n, l.ocorrencia);
        ocorrencias.classifica(r, campo_retorno(s, l.motivo));
        r.numero_boleto = inteiro_retorno(campo_retorno(s, l.boleto));
        r.despesas = valor_retorno(s, n, l.despesas, "das despesas") +
                     valor_retorno(s, n, l.outras_despesas, "das outras despesas");
        r.abatimento = valor_retorno(s, n, l.abatimento, "do abatimento");
        r.desconto = valor_retorno(s, n, l.desconto, "do desconto");
        const double pago = valor_retorno(s, n, l.pago, "pago");
        // The payer's payment and the account's credit, whichever of the two the bank writes.
        if (cnab::campo_pago_400(QString::fromLatin1(l.banco)) == cnab::CampoPago400::liquido_tarifa) {
            r.valor_creditado = pago;
            r.valor_pago = pago > 0 ? arredonda_retorno(pago + r.despesas) : 0;
        } else {
            r.valor_pago = pago;
            r.valor_creditado = pago > 0 ? arredonda_retorno(pago - r.despesas) : 0;
        }
        r.juros = valor_retorno(s, n, l.juros, "dos juros");
        r.data_pagamento = data_retorno(s, n, l.pagamento, "da ocorrência");
        if (l.credito.ini) {
            data_retorno(s, n, l.credito, "do crédito");
        }
        r.documento = campo_retorno(s, l.documento).trimmed();
        r.sacado = campo_retorno(s, l.sacado).trimmed();
        exige_data_pagamento(r, n);
        arquivo.registros.push_back(std::move(r));
    }
    exige_algum_registro(arquivo, ignorada, "registro de detalhe de tipo", total);
}

void le_registros_240(const LayoutRetornoBanco& l, const QStringList& linhas, ArquivoRetorno& arquivo) {
    const QString banco = QString::fromLatin1(l.banco);
    const OcorrenciasRetorno ocorrencias(banco, laCNAB240);
    const int total = static_cast<int>(linhas.size());
    std::optional<RegistroRetorno> t;  // the segment T waiting for its U
    int ignorada = 0;
    for (int i = 0; i < total; ++i) {
        const QString& s = linhas[i];
        const int n = i + 1;
        const QChar tipo = s.at(7);
        const QChar segmento = s.at(13);
        if (t && !(tipo == QLatin1Char('3') && segmento == QLatin1Char('U'))) {
            throw LinhaInvalida{n, QStringLiteral("o segmento T da linha %1 não é seguido do seu segmento U").arg(t->linha)};
        }
        if (i == 0) {
            if (tipo != QLatin1Char('0')) {
                throw LinhaInvalida{n, QStringLiteral("o arquivo não começa pelo header de arquivo (tipo 0)")};
            }
            continue;
        }
        if (tipo == QLatin1Char('0')) {
            throw LinhaInvalida{n, QStringLiteral("header de arquivo (tipo 0) fora do lugar")};
        }
        if (tipo == QLatin1Char('9')) {
            if (i != total - 1) {
                throw LinhaInvalida{n, QStringLiteral("trailer de arquivo (tipo 9) antes do fim do arquivo")};
            }
            continue;
        }
        if (i == total - 1) {
            throw LinhaInvalida{n, QStringLiteral("o arquivo não termina pelo trailer de arquivo (tipo 9)")};
        }
        if (tipo == QLatin1Char('1') || tipo == QLatin1Char('5')) {
            continue;
        }
        if (tipo != QLatin1Char('3')) {
            throw LinhaInvalida{n, QStringLiteral("tipo de registro \"%1\" (posição 8) desconhecido").arg(tipo)};
        }
        if (segmento == QLatin1Char('T')) {
            RegistroRetorno r;
            r.linha = n;
            r.ocorrencia = ocorrencia_retorno(s, n, l.ocorrencia);
            ocorrencias.classifica(r, campo_retorno(s, l.motivo));
            r.numero_boleto = boleto_segmento_t(banco, s, arquivo.cabecalho.sigcb);
            r.despesas = valor_retorno(s, n, kTTarifa, "da tarifa");
            r.documento = campo_retorno(s, l.documento).trimmed();
            r.sacado = campo_retorno(s, l.sacado).trimmed();
            t = std::move(r);
            continue;
        }
        if (segmento != QLatin1Char('U')) {
            ignorada = ignorada ? ignorada : n;
            continue;  // segments the window does not use
        }
        if (!t) {
            throw LinhaInvalida{n, QStringLiteral("segmento U sem o segmento T na linha anterior")};
        }
        const QString ocorrencia_u = ocorrencia_retorno(s, n, l.ocorrencia);
        if (ocorrencia_u != t->ocorrencia) {
            throw LinhaInvalida{n, QStringLiteral("o segmento U traz a ocorrência %1 e o seu segmento T a %2")
                                       .arg(ocorrencia_u, t->ocorrencia)};
        }
        RegistroRetorno r = std::move(*t);
        t.reset();
        // Each amount in its own place; other credits come beside the payer's payment (U 78-92)
        // and are part of the net credited (U 93-107).
        r.juros = valor_retorno(s, n, kUJuros, "dos juros");
        r.outros_creditos = valor_retorno(s, n, kUOutrosCreditos, "de outros créditos");
        r.despesas += valor_retorno(s, n, kUOutrasDespesas, "das outras despesas");
        r.desconto = valor_retorno(s, n, kUDesconto, "do desconto");
        r.abatimento = valor_retorno(s, n, kUAbatimento, "do abatimento");
        r.valor_pago = valor_retorno(s, n, kUPago, "pago");
        r.valor_creditado =
            r.valor_pago > 0 ? arredonda_retorno(r.valor_pago - r.despesas + r.outros_creditos) : 0;
        r.data_pagamento = data_retorno(s, n, kUPagamento, "da ocorrência");
        data_retorno(s, n, kUCredito, "do crédito");
        exige_data_pagamento(r, n);
        arquivo.registros.push_back(std::move(r));
    }
    exige_algum_registro(arquivo, ignorada, "segmento de detalhe", total);
}

}  // namespace

bool RegistroRetorno::liquidacao() const {
    switch (tipo) {
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoSemRegistro:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoParcialmente:
        return true;
    default:
        return false;
    }
}

QString banco_arquivo_retorno(const QString& primeira_linha) {
    const QString cnab240 = primeira_linha.left(3);
    if (cnab240 == QLatin1String("001") || cnab240 == QLatin1String("085") || cnab240 == QLatin1String("104")) {
        return cnab240;
    }
    const QString cnab400 = primeira_linha.mid(76, 3);
    if (cnab400 == QLatin1String("237") || cnab400 == QLatin1String("341")) {
        return cnab400;
    }
    return {};
}

QString premissa_valor_pago(const QString& banco) {
    const LayoutRetornoBanco* l = layout_retorno(banco);
    return l && l->premissa ? QString::fromUtf8(l->premissa) : QString();
}

QString motivo_banco_nao_lido(const QString& primeira_linha) {
    const qsizetype n = primeira_linha.size();
    if (n == 240) {
        return QStringLiteral("O Arquivo tem Registros de 240 Posições (CNAB 240) do Banco \"%1\" (posições 1 a 3): "
                              "este Retorno Lê o CNAB 240 Somente dos Bancos 001, 085 e 104.")
            .arg(primeira_linha.left(3));
    }
    if (n == 400) {
        return QStringLiteral("O Arquivo tem Registros de 400 Posições (CNAB 400) do Banco \"%1\" (posições 77 a 79): "
                              "este Retorno Lê o CNAB 400 Somente dos Bancos 237 e 341.")
            .arg(primeira_linha.mid(76, 3));
    }
    return QStringLiteral("A Primeira Linha do Arquivo tem %1 Posições: um Arquivo de Retorno CNAB tem Linhas de 240 "
                          "ou de 400 Posições.")
        .arg(n);
}

CabecalhoRetorno le_cabecalho_retorno(const QString& banco, const QStringList& linhas) {
    CabecalhoRetorno c;
    const QString h = linhas.value(0);
    const auto pos = [](const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); };
    if (banco == QLatin1String("237")) {
        c.banco = pos(h, 77, 79);
        const QString d = linhas.value(1);  // the first detail record names the account
        c.agencia = pos(d, 25, 29);
        c.digito_agencia = pos(d, 30, 30);
        c.conta = pos(d, 31, 36);
        c.digito_conta = pos(d, 37, 37);
    } else if (banco == QLatin1String("341")) {
        c.banco = pos(h, 77, 79);
        c.agencia = pos(h, 27, 30);
        c.digito_agencia = pos(h, 31, 31);
        c.conta = pos(h, 33, 37);
        c.digito_conta = pos(h, 38, 38);
    } else {
        c.banco = pos(h, 1, 3);
        c.agencia = pos(h, 53, 57);
        c.digito_agencia = pos(h, 58, 58);
        if (banco == QLatin1String("104")) {
            // A SIGCB header keeps 33-52 for the bank (zeros) and the six-digit beneficiary code
            // at 59-64; a SICOB one has agency, operation and code at 33-48.
            c.sigcb = pos(h, 33, 52) == QString(20, QLatin1Char('0'));
            c.convenio = c.sigcb ? pos(h, 59, 64) : pos(h, 40, 47);
        } else {
            c.conta = banco == QLatin1String("085") ? pos(h, 64, 70) : pos(h, 59, 70);
            c.digito_conta = pos(h, 71, 71);
        }
    }
    return c;
}

QString le_registros_retorno(const QString& banco, const QStringList& linhas, ArquivoRetorno& arquivo) {
    arquivo.registros.clear();
    const LayoutRetornoBanco* l = layout_retorno(banco);
    if (!l) {
        return QStringLiteral("Arquivo de Retorno da Remessa dos Boletos Bancários Inválido. Verifique...");
    }
    QStringList corpo = linhas;
    while (!corpo.isEmpty() && corpo.last().isEmpty()) {
        corpo.removeLast();  // the line end after the trailer
    }
    try {
        for (int i = 0; i < corpo.size(); ++i) {
            if (corpo[i].size() != l->tamanho) {
                throw LinhaInvalida{i + 1, QStringLiteral("a linha tem %1 caracteres e o layout do banco %2, %3")
                                               .arg(corpo[i].size())
                                               .arg(banco)
                                               .arg(l->tamanho)};
            }
        }
        if (l->tamanho == 240) {
            le_registros_240(*l, corpo, arquivo);
        } else {
            le_registros_400(*l, corpo, arquivo);
        }
    } catch (const LinhaInvalida& e) {
        arquivo.registros.clear();
        return QStringLiteral("Arquivo de Retorno Inválido na Linha %1: ").arg(e.linha) + e.motivo;
    }
    return {};
}

}  // namespace zx::bancario
