/*
 * Reads the TEF manager's reply file for one card request and turns it into a result: 1 approved,
 * -1 refused, 0 no answer. The Cielo and Convcard functions each run one LeituraResposta, whose
 * executa waits for the status file, then hands the reply's lines to le_arquivo. That method
 * stores the fields in the object and in the shared transacao_tef, and passes voucher blocks to
 * helpers that advance its line index. executa then writes the vouchers to files or shows the
 * message. Order matters: the approval must be read before the voucher counts that need it.
 */
#include "common/mensagens.h"
#include "common/ponto_falha.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/tef/arquivos_tef.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <array>

namespace zx {
namespace tef_leitura {

using namespace tef_interno;

// The values index comprovantes_ and, through the loop in grava_comprovantes, kComprovantesTef as
// well. Both must keep this order, or a voucher goes to another one's file.
enum Comprovante { kPrincipal = 0, k710 = 1, k712 = 2, k714 = 3 };

// The reading of one answer: the reply's fields as the reader keeps them.
class LeituraResposta {
public:
    LeituraResposta(const PerfilTef& perfil, bool convcard, QLabel* rotulo)
        : perfil_(perfil),
          convcard_(convcard),
          rotulo_(rotulo),
          discado_(tipo_tef() == QLatin1String("TEF Discado")),
          dedicado_(tipo_tef() == QLatin1String("TEF Dedicado")),
          recibo_(tipo_recibo_tef_discado()) {}

    int executa();

private:
    // Estrangeira means that field 001 belongs to another request. Arquivo covers the rest,
    // including a stop at field 030, so the caller still has to look at resultado_.
    enum class Fim { Arquivo, Estrangeira };

    void limpa_leitura();
    Fim le_arquivo(const QStringList& linhas);
    void trata_comprovante(const QStringList& linhas, int& i, int n);
    void trata_extra(const QStringList& linhas, int& i, int n, Comprovante destino,
                     QStringView campo_linha);
    bool trata_mensagem(const QString& valor);
    void copia_resposta(bool remove_anterior);
    bool admite_extra(QStringView campo) const;
    QString texto_aspas(const QString& linha) const;
    bool tem_comprovante() const;
    void grava_comprovantes();
    void repinta();
    void sem_resposta();

    const PerfilTef perfil_;
    const bool convcard_;
    QLabel* rotulo_;
    const bool discado_;
    const bool dedicado_;
    const QString recibo_;

    // -2 means undecided and keeps the waiting loop of executa going. It never reaches the caller,
    // because sem_resposta turns it into 0.
    int resultado_ = -2;
    bool aprovado_ = false;
    QString operacao_;
    QString mensagem_;
    std::array<QString, 4> comprovantes_;
};

// A line has a ten-character prefix, then the quoted text. In 029-001 = "ABC", 15 characters long,
// the text starts at 11 and 15 - 12 = 3 characters are kept. A line of 11 characters or fewer
// gives an empty string.
QString LeituraResposta::texto_aspas(const QString& linha) const {
    return linha.mid(11, linha.size() - 12);
}

bool LeituraResposta::tem_comprovante() const {
    for (const QString& texto : comprovantes_) {
        if (!texto.isEmpty()) {
            return true;
        }
    }
    return false;
}

// resultado_ stays as it is, since the loop that follows runs on it. Field 200 goes back to "0"
// because only a dedicated TEF reply fills it.
void LeituraResposta::limpa_leitura() {
    for (QString& texto : comprovantes_) {
        texto.clear();
    }
    operacao_.clear();
    mensagem_.clear();
    transacao_tef.rede_tef.clear();
    transacao_tef.campo_200_tef = QStringLiteral("0");
}

// executa blocks the calling thread, so the label would not be drawn without processEvents. Other
// queued events run here too, and the label has to outlive the reading.
void LeituraResposta::repinta() {
    if (rotulo_) {
        rotulo_->repaint();
    }
    QCoreApplication::processEvents();
}

// Called for every voucher block that is accepted, so a reply with fields 028, 710 and 712 goes
// through this wait three times. It also settles the result as 1.
void LeituraResposta::copia_resposta(bool remove_anterior) {
    relogio_tef().espera(1000);
    if (remove_anterior) {
        remove_se_existe(perfil_.copia_resposta);
    }
    copia_arquivo(perfil_.resposta(), perfil_.copia_resposta);
    descarrega_arquivo(perfil_.copia_resposta);
    resultado_ = 1;
}

bool LeituraResposta::admite_extra(QStringView campo) const {
    if (recibo_ == QLatin1String("Todos")) {
        return true;
    }
    if (campo == u"710") {
        return recibo_ == QStringLiteral("Completo e Reduzido para o Portador do Cartão");
    }
    if (campo == u"712") {
        return recibo_ == QStringLiteral("Completo e Diferenciado para o Portador do Cartão");
    }
    return recibo_ == QLatin1String("Completo e Diferenciado para o Lojista");
}

// 028-000 = N: the voucher lines that follow, with the cut list when the TEF kind uses cuts.
void LeituraResposta::trata_comprovante(const QStringList& linhas, int& i, int n) {
    copia_resposta(true);
    QString& principal = comprovantes_[kPrincipal];
    if (discado_) {
        // The count covers lines of any kind, so one that is not 029 uses up a turn without adding
        // text. The second test stops at the end of a reply shorter than its count.
        for (int k = 0; k < n && i + 1 < linhas.size(); ++k) {
            const QString& linha = linhas.at(++i);
            if (linha.startsWith(QLatin1String("029"))) {
                // Convcard's manager leaves its opening quote on every line.
                principal += (convcard_ ? linha.mid(10, linha.size() - 11) : texto_aspas(linha)) +
                             QStringLiteral("\r\n");
            }
        }
        return;
    }
    if (i + 1 >= linhas.size()) {
        return;
    }
    QString recortes;
    const QString& primeira = linhas.at(++i);
    if (primeira.startsWith(QLatin1String("028-001"))) {
        recortes = primeira.mid(10);
    } else {
        // No cut list: the count itself stands in, and is never reached.
        recortes = QString::number(n);
        principal += texto_aspas(primeira) + QStringLiteral("\r\n");
        --n;
    }
    for (int j = 1; j <= n && i + 1 < linhas.size(); ++j) {
        const QString& linha = linhas.at(++i);
        if (!linha.startsWith(QLatin1String("029"))) {
            continue;
        }
        principal += texto_aspas(linha) + QStringLiteral("\r\n");
        const qsizetype dois_pontos = recortes.indexOf(QLatin1Char(':'));
        const QString peca = dois_pontos >= 0 ? recortes.left(dois_pontos) : recortes;
        // The leading zero turns an empty piece into 0, which j, starting at 1, never equals.
        if ((QStringLiteral("0") + peca.trimmed()).toInt() == j) {
            principal += QStringLiteral("<recorte aqui>\r\n");
            recortes = dois_pontos >= 0 ? recortes.mid(dois_pontos + 1) : QString();
        }
    }
}

// 710, 712 or 714: a count, then the lines of the matching extra voucher.
void LeituraResposta::trata_extra(const QStringList& linhas, int& i, int n, Comprovante destino,
                                  QStringView campo_linha) {
    QString& texto = comprovantes_[destino];
    // The text already ends with a line break, so these three leave three blank lines between two
    // blocks of the same field.
    if (!texto.isEmpty()) {
        texto += QStringLiteral("\r\n\r\n\r\n");
    }
    copia_resposta(false);
    for (int k = 0; k < n && i + 1 < linhas.size(); ++k) {
        const QString& linha = linhas.at(++i);
        if (QStringView(linha).left(3) == campo_linha) {
            texto += texto_aspas(linha) + QStringLiteral("\r\n");
        }
    }
}

// 030: the operator message; a refusal withdraws the request. False when the manager's status
// never came.
bool LeituraResposta::trata_mensagem(const QString& valor) {
    // An approved CHQ operation keeps its result of 1 with or without a voucher. Any other
    // operation that has no main voucher by now ends as -1, even if field 009 was 0. With a main
    // voucher the message is only kept, and neither the status file nor the request is touched.
    const bool cheque_aprovado = operacao_ == QLatin1String("CHQ") && aprovado_ && resultado_ == 1;
    if (!cheque_aprovado && !comprovantes_[kPrincipal].isEmpty()) {
        mensagem_ = valor;
        return true;
    }
    if (!aguarda_arquivo(perfil_.status())) {
        return false;
    }
    remove_se_existe(perfil_.requisicao());
    mensagem_ = valor;
    repinta();
    if (!cheque_aprovado) {
        resultado_ = -1;
    }
    return true;
}

LeituraResposta::Fim LeituraResposta::le_arquivo(const QStringList& linhas) {
    const QString esperada = identificacao(transacao_tef.hora_requisicao_tef);
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        const QStringView campo = QStringView(linha).left(3);
        const QString valor = linha.mid(10);
        if (campo == u"000") {
            operacao_ = valor;
        } else if (campo == u"001") {
            // Leaving at once keeps the amount, network and vouchers that follow in another
            // request's reply out of this transaction.
            if (valor != esperada) {
                return Fim::Estrangeira;
            }
        } else if (campo == u"003") {
            transacao_tef.valor_tef = valor;
        } else if (campo == u"009") {
            aprovado_ = valor == QLatin1String("0");
            resultado_ = aprovado_ ? 1 : -1;
        } else if (campo == u"010") {
            transacao_tef.rede_tef = valor;
        } else if (campo == u"028" && !linha.startsWith(QLatin1String("028-001"))) {
            // 028-001 is the cut list, not a count, and is left to trata_comprovante. Text that is
            // not a number converts to 0 and skips the block.
            const int n = valor.trimmed().toInt();
            if (n != 0 && aprovado_) {
                trata_comprovante(linhas, i, n);
            }
        } else if (campo == u"030") {
            if (!trata_mensagem(valor)) {
                // Back to undecided, whatever field 009 said, so executa reads the reply again
                // until its time runs out.
                resultado_ = -2;
                return Fim::Arquivo;
            }
        } else if (convcard_) {
            // For Convcard the fields below are not read, so the main voucher is the only one it
            // can have.
            continue;
        } else if (campo == u"709") {
            ecf::desconto_tef = valor;
        } else if (campo == u"200" && dedicado_) {
            transacao_tef.campo_200_tef = valor;
        } else if (discado_ && (campo == u"710" || campo == u"712" || campo == u"714") &&
                   admite_extra(campo)) {
            const int n = valor.trimmed().toInt();
            if (n != 0 && aprovado_) {
                // Each count field has its text lines under the next number: 710 with 711, 712
                // with 713, 714 with 715.
                const Comprovante destino = campo == u"710" ? k710 : campo == u"712" ? k712 : k714;
                const QString linha_texto = campo == u"710"   ? QStringLiteral("711")
                                            : campo == u"712" ? QStringLiteral("713")
                                                              : QStringLiteral("715");
                trata_extra(linhas, i, n, destino, linha_texto);
            }
        }
    }
    return Fim::Arquivo;
}

void LeituraResposta::grava_comprovantes() {
    // The loop skips empty texts, so without this step a file from an earlier sale could stay
    // beside the new ones.
    remove_comprovantes();
    for (int k = 0; k < 4; ++k) {
        if (comprovantes_[k].isEmpty()) {
            continue;
        }
        const QString caminho = caminho_local_tef(kComprovantesTef.at(k));
        grava_texto(caminho, comprovantes_[k] + QStringLiteral("\r\n"));
        descarrega_arquivo(caminho);
    }
}

void LeituraResposta::sem_resposta() {
    remove_se_existe(perfil_.requisicao());
    mostra_mensagem(kGerenciadorInativoTef);
    resultado_ = 0;
}

// Up to seven rounds wait for the status file, and the reply is read in the first round that finds
// it. That round always ends the loop: with vouchers, with a message, or through sem_resposta when
// the wait runs out.
int LeituraResposta::executa() {
    RelogioTef& relogio = relogio_tef();
    for (int tentativa = 1; tentativa <= 7; ++tentativa) {
        bool respondeu = false;
        if (QFile::exists(perfil_.status())) {
            limpa_leitura();
            // A manager that stops half-way must not hold the till: the reply gets a bounded wait.
            const QDateTime inicio = relogio.agora();
            while (resultado_ == -2) {
                // The time counts from the first pass, so replies dropped as foreign do not extend
                // it.
                if (inicio.msecsTo(relogio.agora()) >= kLimiteEsperaTefMs ||
                    !aguarda_arquivo(perfil_.resposta())) {
                    break;
                }
                relogio.espera(500);
                if (le_arquivo(le_linhas(perfil_.resposta())) == Fim::Estrangeira) {
                    // An earlier request's reply: dropped, and the wait goes on.
                    remove_se_existe(perfil_.resposta());
                    continue;
                }
                if (resultado_ == -2) {
                    // A reply can be read before it is complete. If it settles nothing, the result
                    // is still -2 and the whole file is read again after this wait.
                    relogio.espera(1000, perfil_.resposta());
                }
            }
            if (resultado_ == -2) {
                sem_resposta();
                return resultado_;
            }
            respondeu = true;
            if (tem_comprovante()) {
                transacao_tef.comprovante_tef_disponivel = true;
                if (rotulo_) {
                    rotulo_->setText(mensagem_);
                }
                repinta();
                grava_comprovantes();
                break;
            }
            if (!mensagem_.isEmpty()) {
                mostra_mensagem(mensagem_);
            }
        }
        relogio.espera(1000, perfil_.status());
        if (tentativa == 7 && resultado_ == -2) {
            sem_resposta();
            break;
        }
        if (operacao_ == QLatin1String("CHQ") && aprovado_ && resultado_ == 1) {
            break;
        }
        // After a refusal both files go, so that the next request does not find this answer. The
        // voucher branch leaves the loop earlier and keeps them.
        if (resultado_ == 0 || resultado_ == -1) {
            remove_se_existe(perfil_.status());
            remove_se_existe(perfil_.resposta());
            break;
        }
        if (respondeu) {
            // An approval without vouchers: read once, not seven times.
            break;
        }
    }
    // An approval stays recorded as pending on disk after this method returns. An approved CHQ
    // operation leaves no such record.
    if (resultado_ == 1 && !(operacao_ == QLatin1String("CHQ") && aprovado_)) {
        ponto_falha("tef_resposta_lida");
        grava_local_descarregado(kArquivoPendenteTef,
                                 kTransacaoPendenteTef + QStringLiteral("\r\n"));
    }
    return resultado_;
}

}  // namespace tef_leitura

int le_resposta_tef_cielo(QLabel* lblmensagem_tef_operador) {
    return tef_leitura::LeituraResposta(perfil_tef(QStringLiteral("Cielo")), false,
                                        lblmensagem_tef_operador)
        .executa();
}

int le_resposta_tef_convcard(QLabel* lblmensagem_tef_operador) {
    return tef_leitura::LeituraResposta(perfil_tef(QStringLiteral("Convcard")), true,
                                        lblmensagem_tef_operador)
        .executa();
}

int le_resposta_tef(QLabel* lblmensagem_tef_operador) {
    const QString provedor = obtem_operadora_tef();
    if (provedor == QLatin1String("Cielo")) {
        return le_resposta_tef_cielo(lblmensagem_tef_operador);
    }
    if (provedor == QLatin1String("Convcard")) {
        return le_resposta_tef_convcard(lblmensagem_tef_operador);
    }
    if (provedor == QLatin1String("Cappta")) {
        return efetua_transacao_cappta();
    }
    // An unknown provider gives the same 0 as a manager that did not answer, but without a
    // message.
    return 0;
}

}  // namespace zx
