/*
 * Fills the underscore runs of template lines from one shared list of values, turns control lines
 * into printer codes, and gathers the bytes in a buffer until they go to a file or a queue. A
 * single shared position walks through the list, one step per field, across lines and repeated
 * lines. The values must therefore be stored first, in template order, and the position set to 1
 * before the first line; printing a whole page does that itself, printing line by line leaves it
 * to the caller. An unreadable value or a position outside the list ends the print with an
 * exception.
 */
#include "common/impressao_dos.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/win1252.h"
#include "platform/report/error.h"
#include "platform/report/text_mode.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QFile>

namespace zx {
namespace {

// The kind comes from the separators in an underscore run: none gives Texto, a point or comma
// between underscores Decimal, a slash between them Data, and a point that closes the run Inteiro.
enum class Tipo { Texto, Inteiro, Decimal, Data };

// Reads without moving on; the caller advances the position once the field is filled. The message
// call throws when told to abort, so the index below stays within the list.
QString valorSeguinte() {
    if (primeira_pagina_impressao < 1 || primeira_pagina_impressao > kMaximoValoresImpressaoDos) {
        mostra_mensagem(QStringLiteral("O Modelo de Impressão Excede o Limite de %1 Campos. "
                                       "Verifique...")
                            .arg(kMaximoValoresImpressaoDos),
                        true);
    }
    return valores_impressao_texto[static_cast<std::size_t>(primeira_pagina_impressao)];
}

[[noreturn]] void valorInvalido(const QString& valor) {
    mostra_mensagem(QStringLiteral("Valor Inválido para o Campo do Modelo de Impressão: ") +
                        valor + QStringLiteral(". Verifique..."),
                    true);
    throw Abort();  // not reached: the message aborts
}

// Blank and zero both print as spaces. The number is written anew, so "007" in a field of 5 gives
// four spaces and a 7.
QString formataInteiro(const QString& valor, int w) {
    const QString v = valor.trimmed().isEmpty() ? QStringLiteral("0") : valor.trimmed();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok) {
        valorInvalido(valor);
    }
    if (n == 0) {
        return QString(w, u' ');
    }
    return QString::number(n).rightJustified(w, u' ');
}

// Values are expected with points as thousands marks and a comma before the decimals: "1.234,50"
// is read as 1234.5, but "1234.50" as 123450, since the points are removed first.
QString formataDecimal(const QString& valor, const QString& campo) {
    QString v = valor;
    v.remove(u'.');
    v = v.trimmed();
    if (v.isEmpty()) {
        v = QStringLiteral("0");
    }
    bool ok = false;
    const double numero = QString(v).replace(u',', u'.').toDouble(&ok);
    if (!ok) {
        valorInvalido(valor);
    }
    QString mascara = campo;
    mascara.replace(u'_', u'#');
    const int ponto = mascara.lastIndexOf(u'.');
    if (ponto >= 0) {
        // Forces a digit just before the last point and in up to six places after it. The field
        // "___,___.__" becomes "###,###.##" and then "###,##0.00".
        for (int i = ponto - 1; i <= ponto + 6 && i < mascara.size(); ++i) {
            if (i >= 0 && mascara[i] == u'#') {
                mascara[i] = u'0';
            }
        }
    }
    const QString texto = ui::formataNumero(numero, mascara);
    // The formatted text is read back because a small value can round to zero: 0,004 with two
    // decimals leaves the field blank instead of printing a zero amount.
    if (numero == 0.0 || ui::leNumero(texto).value_or(0.0) == 0.0) {
        return QString(mascara.size(), u' ');
    }
    return texto.rightJustified(static_cast<int>(mascara.size()), u' ');
}

QString formataData(const QString& valor, int w) {
    if (valor.isEmpty()) {
        return QString(w, u' ');
    }
    // Only an eight-character date has its year widened: "25/12/95" becomes "25/12/1995" and
    // "25/12/24" becomes "25/12/2024". A year of 90 still falls in the 2000s. Other lengths pass
    // unchanged.
    if (valor.size() == 8) {
        const QString ano = valor.right(2);
        return valor.left(6) + (ano.toInt() > 90 ? QStringLiteral("19") : QStringLiteral("20")) +
               ano;
    }
    return valor;
}

// The ESC/P bytes of a control line; empty for lines that are not control lines.
QByteArray controle(const QString& linha, bool& eControle) {
    eControle = linha.startsWith(u'#') || linha == QLatin1String("<repete>");
    // The marker yields no bytes and only moves the counters. Repeating the line after it is the
    // work of imprime_pagina_modelo_dos, so a caller printing line by line must repeat it itself.
    if (linha == QLatin1String("<repete>")) {
        controle_impressao_dos = ++contador_repeticao_dos;
        return {};
    }
    if (linha.startsWith(QLatin1String("#1"))) {
        // "#15" switches condensed type on; any other line starting with "#1" switches it off.
        return QByteArray(1, linha.size() > 2 && linha[2] == u'5' ? '\x0F' : '\x12');
    }
    if (linha.startsWith(QLatin1String("#4"))) {
        // The literal is split in two because a hexadecimal escape takes in every hex digit that
        // follows; joined, the 0 would become part of the escape. The same holds for the 2, E and
        // F below.
        return QByteArrayLiteral("\x1B" "0");
    }
    if (linha.startsWith(QLatin1String("#5"))) {
        return QByteArrayLiteral("\x1B" "2");
    }
    if (linha == QLatin1String("#27")) {
        return QByteArrayLiteral("\x1B" "E");
    }
    if (linha == QLatin1String("#28")) {
        return QByteArrayLiteral("\x1B" "F");
    }
    // A "#" line with no code of its own still counts as a control line, so the caller drops it
    // instead of printing it.
    return {};
}

}  // namespace

bool destino_dos_e_arquivo(const QString& destino) {
    return destino.contains(u'/') || destino.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

ArquivoImpressaoDos::ArquivoImpressaoDos(QString destino, SaidaDos saida, bool acrescenta)
    : destino_(std::move(destino)), saida_(saida), acrescenta_(acrescenta) {}

ArquivoImpressaoDos::~ArquivoImpressaoDos() {
    if (saida_ == SaidaDos::Win1252) {
        return;  // an unfinished document is never sent
    }
    try {
        fecha();
    } catch (...) {
        // A destructor may not throw; fecha() called by the caller reports the failure.
    }
}

void ArquivoImpressaoDos::escreve(const QByteArray& bytes) {
    pendente_ += bytes;
}

void ArquivoImpressaoDos::escreveLinha(const QString& linha) {
    if (saida_ == SaidaDos::Win1252) {
        const std::string bytes = db::toWin1252(linha);
        pendente_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        pendente_ += "\r\n";
        return;
    }
    pendente_ += report::textModeText(linha) + "\r\n";
}

void ArquivoImpressaoDos::descarrega() {
    if (pendente_.isEmpty() || saida_ == SaidaDos::Win1252) {
        return;
    }
    // A path is written whole each time, so a file shows everything sent so far; a queue
    // gets one raw job when the file closes.
    if (destino_.contains(u'/')) {
        report::sendTextMode(enviados_ + pendente_, {destino_, {}});
        // The bytes move to enviados_ only after the send returns, so an exception leaves them
        // pending and a later call sends them again.
        enviados_ += pendente_;
        pendente_.clear();
    }
}

void ArquivoImpressaoDos::fecha() {
    if (!aberto_) {
        return;
    }
    // Cleared before anything is sent: if the hand-over throws, a second call or the destructor
    // does not try the same document again.
    aberto_ = false;
    if (saida_ == SaidaDos::Win1252) {
        if (!destino_dos_e_arquivo(destino_)) {
            if (!pendente_.isEmpty()) {
                report::sendTextMode(pendente_, {{}, destino_});
            }
        } else {
            QFile saida(destino_);
            const auto modo = acrescenta_ ? QIODevice::WriteOnly | QIODevice::Append
                                          : QIODevice::WriteOnly | QIODevice::Truncate;
            // Comparing the size catches a short write, and the flush brings out errors that
            // buffering would otherwise hide until the file closes.
            if (!saida.open(modo) || saida.write(pendente_) != pendente_.size() ||
                !saida.flush()) {
                throw report::Error(QStringLiteral("Não foi possível imprimir em %1: %2")
                                        .arg(destino_, saida.errorString()));
            }
        }
        enviados_ += pendente_;
        pendente_.clear();
        return;
    }
    if (destino_.contains(u'/')) {
        // A path is written here unless descarrega() has already written everything. A document
        // with no content still reaches its path, while an empty one for a queue makes no job.
        if (!pendente_.isEmpty() || enviados_.isEmpty()) {
            report::sendTextMode(enviados_ + pendente_, {destino_, {}});
        }
    } else if (!pendente_.isEmpty()) {
        report::sendTextMode(pendente_, {{}, destino_});
    }
    enviados_ += pendente_;
    pendente_.clear();
}

// Refilling keeps the list's length, so every position stays valid. The read position is not reset
// here.
void limpa_campos_impressao_dos() {
    std::fill(valores_impressao_texto.begin(), valores_impressao_texto.end(), QString());
    contador_repeticao_dos = 0;
}

void define_valor_impressao_dos(int posicao, const QString& valor) {
    if (posicao < 1 || posicao > kMaximoValoresImpressaoDos) {
        mostra_mensagem(QStringLiteral("O Modelo de Impressão Excede o Limite de %1 Campos. "
                                       "Verifique...")
                            .arg(kMaximoValoresImpressaoDos),
                        true);
    }
    valores_impressao_texto[static_cast<std::size_t>(posicao)] = valor;
}

// Works out each field's kind and width in one pass over the line. Separators touching the run
// count in the width: "____." is an integer field of 5, and "__/__/____" a date field of 10.
QString preenche_linha_modelo_dos(const QString& linha) {
    QString saida = linha;
    int r = -1;
    Tipo tipo = Tipo::Texto;
    const auto em = [&](int i) { return i >= 0 && i < linha.size() ? linha[i] : QChar(); };
    // Runs one step past the last character so that a field ending the line is closed and filled
    // too.
    for (int i = 0; i <= linha.size(); ++i) {
        const QChar c = em(i);
        const bool anteriorSublinhado = em(i - 1) == u'_';
        const bool proximoSublinhado = em(i + 1) == u'_';
        if (i < linha.size() && c == u'_') {
            if (r < 0) {
                r = i;
                tipo = Tipo::Texto;
            }
        } else if (r >= 0 && i < linha.size() && (c == u'.' || c == u',' || c == u'/')) {
            if (c == u'.' && anteriorSublinhado) {
                if (proximoSublinhado) {
                    tipo = Tipo::Decimal;
                } else if (tipo != Tipo::Decimal) {
                    tipo = Tipo::Inteiro;
                }
            } else if (c == u',' && anteriorSublinhado && proximoSublinhado) {
                tipo = Tipo::Decimal;
            } else if (c == u'/' && anteriorSublinhado && proximoSublinhado) {
                tipo = Tipo::Data;
            }
        } else if (r >= 0) {
            const int w = i - r;
            const QString valor = valorSeguinte();
            QString texto;
            switch (tipo) {
            case Tipo::Texto: texto = valor; break;
            case Tipo::Inteiro: texto = formataInteiro(valor, w); break;
            case Tipo::Decimal: texto = formataDecimal(valor, linha.mid(r, w)); break;
            case Tipo::Data: texto = formataData(valor, w); break;
            }
            // The replacement is exactly as wide as the run, cut or padded on the right, so
            // positions found in `linha` stay right in `saida` and the columns do not shift.
            saida.replace(r, w, texto.left(w).leftJustified(w, u' '));
            r = -1;
            ++primeira_pagina_impressao;
        }
    }
    return saida;
}

void imprime_linha_modelo_dos(ArquivoImpressaoDos& arquivo, const QString& linha) {
    if (linha.isEmpty()) {
        arquivo.escreveLinha({});
        return;
    }
    bool eControle = false;
    const QByteArray codigos = controle(linha, eControle);
    if (eControle) {
        // Control lines add no line break and use up no value; their codes go out before the next
        // line is written.
        if (!codigos.isEmpty()) {
            arquivo.escreve(codigos);
            arquivo.descarrega();
        }
        return;
    }
    arquivo.escreveLinha(preenche_linha_modelo_dos(linha));
}

void completa_pagina_dos(ArquivoImpressaoDos& arquivo, int h, int f) {
    completa_pagina_dos(arquivo, h, f, contador_linhas_impressao);
}

// `h` is the half page, `f` the full page and `c` the lines printed. The fill is the difference
// plus one, or nothing on an exact match: with h = 33 and c = 20 it is 14 lines. A page longer
// than both sizes gets none.
void completa_pagina_dos(ArquivoImpressaoDos& arquivo, int h, int f, int c) {
    int linhas = 0;
    if (h >= c) {
        linhas = h == c ? 0 : h - c + 1;
    } else if (f >= c) {
        linhas = f == c ? 0 : f - c + 1;
    }
    for (int i = 0; i < linhas; ++i) {
        arquivo.escreveLinha(QStringLiteral(" "));
    }
}

bool le_modelo_dos(const QString& caminho, QStringList& linhas) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The installation's templates are WIN1252 text, byte for byte.
    const QByteArray bytes = arquivo.readAll();
    linhas = db::fromWin1252(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
                 .split(u'\n');
    for (QString& l : linhas) {
        if (l.endsWith(u'\r')) {
            l.chop(1);
        }
    }
    // A closing line break leaves one empty piece after the split. Only that one goes, so blank
    // lines meant for the end of the page survive; an empty file gives an empty list and still
    // succeeds.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) {
        linhas.removeLast();
    }
    return true;
}

void imprime_pagina_modelo_dos(ArquivoImpressaoDos& arquivo, const QStringList& modelo, int repeticoes,
                               int linhas_meia_folha, int linhas_folha_inteira) {
    primeira_pagina_impressao = 1;
    int impressas = 0;
    bool repetiu = false;
    for (int i = 0; i < modelo.size(); ++i) {
        if (!repetiu && modelo[i].trimmed() == QLatin1String("<repete>")) {
            repetiu = true;
            // The marker is matched here with blanks around it, but controle() wants it exact, so
            // the plain text is passed instead of the template's line.
            imprime_linha_modelo_dos(arquivo, QStringLiteral("<repete>"));
            ++impressas;
            if (i + 1 < modelo.size()) {
                ++i;
                // Each pass takes fresh values: a line with 3 fields repeated 4 times uses 12.
                // With 0 repetitions the line is left out, and its fields use no values.
                for (int k = 0; k < repeticoes; ++k) {
                    imprime_linha_modelo_dos(arquivo, modelo[i]);
                    ++impressas;
                }
            }
            continue;
        }
        imprime_linha_modelo_dos(arquivo, modelo[i]);
        ++impressas;
    }
    // Every template line handed over counts, control lines included, as in every other
    // text-mode document: the form length set for the company is the same for all of them.
    // The page fill counts the lines of this page only; the caller's count is kept.
    completa_pagina_dos(arquivo, linhas_meia_folha, linhas_folha_inteira, impressas);
    arquivo.descarrega();
}

}  // namespace zx
