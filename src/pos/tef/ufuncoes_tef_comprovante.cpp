// The approved transaction's vouchers printed on the fiscal printer, copy after copy, inside a
// linked voucher tied to the sale or, when the operator asks to print again, as a management
// report; the printer's counters and times are kept for the voucher's record.
#include "common/ponto_falha.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/tef/arquivos_tef.h"
#include "pos/tef/ufuncoes_tef.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <functional>

namespace zx {
namespace comprovante_tef {

using namespace tef_interno;

// Matched against a whole line with no trimming, so a line with extra spaces around it is printed
// as ordinary text. It has meaning only when a file is printed with `com_recorte` set.
const QString kRecorteTef = QStringLiteral("<recorte aqui>");
// A line longer than this is not taken by the printers' free-text calls.
constexpr int kLarguraLinhaTef = 255;
// The pause between two copies, one second at a time, so the operator can tear the first.
constexpr int kPausasSeparacaoTef = 5;

// Reads the printer layer's clock once and splits it, so the date and the time always belong to
// the same instant, even around midnight.
void guarda_momento(QString& data, QString& hora) {
    const QDateTime m = ecf::momento_impressora_fiscal();
    data = m.date().toString(QStringLiteral("dd/MM/yyyy"));
    hora = m.time().toString(QStringLiteral("HH:mm:ss"));
}

// A management report is closed as one: closing it as a linked voucher fails on the printer
// and leaves the report open.
void fecha_documento_tef() {
    // The mode flag is read again at every print and at the close, so it must keep one value from
    // the opening of a document to its end; a change half-way would send the wrong closing call.
    if (imprime_como_relatorio_gerencial) {
        ecf::fecha_relatorio_gerencial();
    } else {
        ecf::fecha_comprovante_nao_fiscal_vinculado();
    }
}

// One print job. Every step returns false on a printer error, and by then the step itself has
// settled `reimprimir_comprovante_tef` and, where a document was open, called for its closing.
// Callers therefore just pass the false upwards and must not close anything a second time.
class ImpressaoComprovanteTef {
public:
    explicit ImpressaoComprovanteTef(QLabel* rotulo) : rotulo_(rotulo) {}
    bool imprime(const QString& forma, const QString& valor, const QString& documento);

private:
    void mostra(const QString& texto);
    bool abre_vinculado(const QString& forma, const QString& valor, const QString& documento);
    bool le_coo();
    bool le_contador(int& contador, const std::function<int()>& le);
    bool le_contadores_relatorio();
    bool imprime_linha(const QString& linha);
    bool separa(int via);
    bool imprime_arquivo(const QString& arquivo, bool com_recorte, int& via, bool& impressa);
    bool imprime_texto_cappta(const QString& texto, bool& impressa);
    bool imprime_vias();

    // Not owned, and may be null: the messages are then skipped.
    QLabel* rotulo_;
    // Set once the first line was sent, even if it failed. Under a management report that first
    // line is what opens the document.
    bool linha_impressa_ = false;
};

// The printing holds the interface thread, so the label is repainted at once and waiting events
// are processed, with or without a label. Other handlers can therefore run in the middle of a
// print.
void ImpressaoComprovanteTef::mostra(const QString& texto) {
    if (rotulo_) {
        rotulo_->setText(texto);
        rotulo_->repaint();
    }
    QCoreApplication::processEvents();
}

bool ImpressaoComprovanteTef::abre_vinculado(const QString& forma, const QString& valor,
                                             const QString& documento) {
    // Opens again for as long as `confirmado` is true after the attempt. The loop ends only with
    // it false, so a failed open always leaves the reprint flag false.
    do {
        ecf::inicia_modo_tef_impressora_fiscal();
        ecf::abre_comprovante_nao_fiscal_vinculado(forma, valor, documento);
    } while (confirmado);
    if (erro_impressora_fiscal) {
        transacao_tef.reimprimir_comprovante_tef = confirmado;
        return false;
    }
    return true;
}

bool ImpressaoComprovanteTef::le_coo() {
    ecf::inicia_modo_tef_impressora_fiscal();
    QString texto;
    ecf::le_numero_cupom_impressora_fiscal(texto);
    // The leading zero turns an empty answer into "0" instead of an invalid number; "001234"
    // becomes "0001234" and still reads as 1234.
    numero_cupom_impressora = (QStringLiteral("0") + texto.trimmed()).toInt();
    if (!erro_impressora_fiscal) {
        return true;
    }
    numero_cupom_impressora = 0;
    // An earlier yes is cleared before the question, because fecha_comprovante_tef chooses its
    // path by the value of `confirmado` found after it.
    confirmado = false;
    ecf::finaliza_modo_tef_impressora_fiscal();
    ecf::pergunta_imprimir_novamente();
    fecha_comprovante_tef();
    return false;
}

// The counter read asks the retry question itself when the printer fails.
bool ImpressaoComprovanteTef::le_contador(int& contador, const std::function<int()>& le) {
    ecf::inicia_modo_tef_impressora_fiscal();
    contador = le();
    if (!erro_impressora_fiscal) {
        return true;
    }
    // A failed read leaves zero, not the previous voucher's count, in the caller's counter.
    contador = 0;
    fecha_comprovante_tef();
    return false;
}

// Under a management report the document exists only once its first line printed.
bool ImpressaoComprovanteTef::le_contadores_relatorio() {
    guarda_momento(data_inicio_comprovante, hora_inicio_comprovante);
    // The chain stops at the first failed read: the document has been handed to
    // fecha_comprovante_tef by then, and another read would do the same again.
    return le_coo() &&
           le_contador(ecf::contador_operacao_nao_fiscal, ecf::le_contador_operacoes_nao_fiscais) &&
           le_contador(ecf::contador_relatorio_gerencial, ecf::le_contador_relatorios_gerenciais);
}

bool ImpressaoComprovanteTef::imprime_linha(const QString& linha) {
    ecf::inicia_modo_tef_impressora_fiscal();
    // The excess is dropped, not wrapped: a line of 300 characters prints its first 255 and loses
    // 45. The carriage return is added after the cut, so it is never lost.
    const QString texto = linha.left(kLarguraLinhaTef) + QLatin1Char('\r');
    if (imprime_como_relatorio_gerencial) {
        ecf::imprime_relatorio_gerencial(texto);
    } else {
        ecf::imprime_comprovante_nao_fiscal_vinculado(texto);
    }
    // A kill test's cut with the voucher half printed (common/ponto_falha.h).
    ponto_falha("tef_comprovante_linha");
    const bool primeira = !linha_impressa_;
    linha_impressa_ = true;
    if (erro_impressora_fiscal) {
        if (imprime_como_relatorio_gerencial && primeira) {
            // Nothing was opened on the printer: there is nothing to close.
            transacao_tef.reimprimir_comprovante_tef = confirmado;
        } else {
            // A linked voucher was opened before its first line, so it is closed even when that
            // line fails; a report gets here only from its second line on.
            fecha_comprovante_tef();
        }
        return false;
    }
    if (imprime_como_relatorio_gerencial && primeira) {
        return le_contadores_relatorio();
    }
    return true;
}

// Five empty lines, the cut, and a pause for the operator to tear the copy `via` away.
bool ImpressaoComprovanteTef::separa(int via) {
    ecf::inicia_modo_tef_impressora_fiscal();
    const QString linhas = QStringLiteral("\r\n").repeated(5);
    if (imprime_como_relatorio_gerencial) {
        ecf::imprime_relatorio_gerencial(linhas);
    } else {
        ecf::imprime_comprovante_nao_fiscal_vinculado(linhas);
    }
    if (erro_impressora_fiscal) {
        fecha_comprovante_tef();
        return false;
    }
    ecf::inicia_modo_tef_impressora_fiscal();
    ecf::aciona_guilhotina_impressora_fiscal();
    mostra(QStringLiteral("POR FAVOR, DESTAQUE A %1ª VIA.").arg(via));
    // Five waits of 1000 ms, with TEF mode started again before each one. The pause goes through
    // the replaceable clock, so tests do not sleep here.
    for (int i = 0; i < kPausasSeparacaoTef; ++i) {
        ecf::inicia_modo_tef_impressora_fiscal();
        relogio_tef().espera(1000);
    }
    mostra(QStringLiteral("IMPRIMINDO %1ª VIA DO COMPROVANTE.").arg(via + 1));
    return true;
}

// Every line of the file; with `com_recorte` a cut marker separates copies instead of printing.
bool ImpressaoComprovanteTef::imprime_arquivo(const QString& arquivo, bool com_recorte, int& via,
                                              bool& impressa) {
    const QString caminho = caminho_local_tef(arquivo);
    // A missing file counts as success and leaves `impressa` as it was, which is how the caller
    // knows whether there is a copy to separate.
    if (!QFile::exists(caminho)) {
        return true;
    }
    for (const QString& linha : le_linhas(caminho)) {
        ecf::inicia_modo_tef_impressora_fiscal();
        if (com_recorte && linha == kRecorteTef) {
            if (!separa(via)) {
                return false;
            }
            ++via;
            continue;
        }
        if (!imprime_linha(linha)) {
            return false;
        }
        impressa = true;
    }
    return true;
}

bool ImpressaoComprovanteTef::imprime_texto_cappta(const QString& texto, bool& impressa) {
    const QString marca = marca_impressora_fiscal.toUpper();
    const QString recuo = marca == QLatin1String("BEMATECH") ? QString(5, QLatin1Char(' '))
                          : marca == QLatin1String("EPSON")  ? QString(9, QLatin1Char(' '))
                                                             : QString();
    QString resto = texto;
    // Stops when only blank text is left, so trailing blank lines are dropped while inner ones are
    // kept: "A\r\n\r\nB\r\n" prints A, an empty line and B.
    while (!resto.trimmed().isEmpty()) {
        const qsizetype fim = resto.indexOf(QStringLiteral("\r\n"));
        const QString linha = fim < 0 ? resto : resto.left(fim);
        resto = fim < 0 ? QString() : resto.mid(fim + 2);
        // The indent counts towards the line limit applied in imprime_linha.
        if (!imprime_linha(recuo + linha)) {
            return false;
        }
        impressa = true;
    }
    return true;
}

bool ImpressaoComprovanteTef::imprime_vias() {
    bool impressa = false;
    int via = 1;
    if (obtem_operadora_tef() == QLatin1String("Cappta")) {
        // The customer's copy comes first. When its text is blank nothing was printed, so there is
        // no cut or pause before the store's copy.
        if (!imprime_texto_cappta(transacao_tef.comprovante_cliente_cappta, impressa) ||
            (impressa && !separa(1))) {
            return false;
        }
        return imprime_texto_cappta(transacao_tef.comprovante_loja_cappta, impressa);
    }
    // Outside "TEF Discado" the main file holds all the copies, parted by cut markers.
    if (tipo_tef() != QLatin1String("TEF Discado")) {
        return imprime_arquivo(kComprovantesTef[0], true, via, impressa);
    }
    // Each copy has its own file here, with the main voucher as fallback. With only the main file
    // present it is printed twice with a cut between; with 710 and 714 present, those two are
    // printed and the main one is not.
    const auto existe = [](int i) { return QFile::exists(caminho_local_tef(kComprovantesTef[i])); };
    const QString primeira = existe(1)   ? kComprovantesTef[1]
                             : existe(2) ? kComprovantesTef[2]
                                         : kComprovantesTef[0];
    const QString segunda = existe(3) ? kComprovantesTef[3] : kComprovantesTef[0];
    if (!imprime_arquivo(primeira, false, via, impressa) || (impressa && !separa(1))) {
        return false;
    }
    return imprime_arquivo(segunda, false, via, impressa);
}

// For the file providers only existence counts: an empty voucher file still lets the print go
// ahead.
bool nada_a_imprimir() {
    if (obtem_operadora_tef() == QLatin1String("Cappta")) {
        return transacao_tef.comprovante_cliente_cappta.trimmed().isEmpty() &&
               transacao_tef.comprovante_loja_cappta.trimmed().isEmpty();
    }
    for (const QString& arquivo : kComprovantesTef) {
        if (QFile::exists(caminho_local_tef(arquivo))) {
            return false;
        }
    }
    return true;
}

bool ImpressaoComprovanteTef::imprime(const QString& forma, const QString& valor,
                                      const QString& documento) {
    // Written before the check below, so the file is there even when the call returns true without
    // printing.
    grava_local_descarregado(kArquivoTef, QStringLiteral("1\r\n"));
    if (nada_a_imprimir()) {
        return true;
    }
    QCoreApplication::processEvents();
    ecf::inicia_modo_tef_impressora_fiscal();
    if (!imprime_como_relatorio_gerencial) {
        if (!abre_vinculado(forma, valor, documento)) {
            return false;
        }
        // The linked voucher is already open here, so a failed read in this block has a document
        // to close.
        guarda_momento(data_inicio_comprovante, hora_inicio_comprovante);
        if (!le_coo() ||
            !le_contador(ecf::contador_operacao_nao_fiscal,
                         ecf::le_contador_operacoes_nao_fiscais) ||
            !le_contador(ecf::contador_comprovante_credito,
                         ecf::le_contador_comprovantes_credito)) {
            return false;
        }
    } else {
        // The report does not exist yet. Clearing these keeps an earlier voucher's start time out
        // of the record if the first line fails; otherwise le_contadores_relatorio fills them.
        data_inicio_comprovante.clear();
        hora_inicio_comprovante.clear();
    }
    mostra(QStringLiteral("IMPRIMINDO 1ª VIA DO COMPROVANTE."));
    if (!imprime_vias()) {
        return false;
    }
    ecf::finaliza_modo_tef_impressora_fiscal();
    fecha_documento_tef();
    guarda_momento(data_fim_comprovante, hora_fim_comprovante);
    return true;
}

}  // namespace comprovante_tef

bool imprime_comprovante_tef(const QString& forma, const QString& valor, const QString& documento,
                             QLabel* lblmensagem_tef_operador) {
    // A new object for each call, so a reprint starts again with no line printed.
    return comprovante_tef::ImpressaoComprovanteTef(lblmensagem_tef_operador)
        .imprime(forma, valor, documento);
}

void fecha_comprovante_tef() {
    using namespace comprovante_tef;
    // No reprint wanted: the document gets a single closing attempt and the operator is not asked
    // again.
    if (!confirmado) {
        transacao_tef.reimprimir_comprovante_tef = false;
        fecha_documento_tef();
        guarda_momento(data_fim_comprovante, hora_fim_comprovante);
        ecf::finaliza_modo_tef_impressora_fiscal();
        return;
    }
    // The operator wants the vouchers printed again: the voucher must be closed first.
    for (bool repetida = false;; repetida = true) {
        ecf::inicia_modo_tef_impressora_fiscal();
        // The first attempt is immediate; each later one gives the printer a second first.
        if (repetida) {
            relogio_tef().espera(1000);
        }
        fecha_documento_tef();
        if (!erro_impressora_fiscal) {
            break;
        }
        ecf::finaliza_modo_tef_impressora_fiscal();
        // Cleared so that only a new yes keeps the loop going.
        confirmado = false;
        ecf::pergunta_imprimir_novamente();
        if (!confirmado) {
            // The operator gave up: the payment dialog undoes the transaction.
            transacao_tef.reimprimir_comprovante_tef = false;
            return;
        }
    }
    // Reached only after a close without error, so the end time is that of a closed document;
    // giving up above leaves the end time untouched.
    guarda_momento(data_fim_comprovante, hora_fim_comprovante);
    transacao_tef.reimprimir_comprovante_tef = confirmado;
}

}  // namespace zx
