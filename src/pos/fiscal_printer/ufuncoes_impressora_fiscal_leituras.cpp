// What the till reads from its printer: identity, counters, the rate table and the clock.
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "pos/fiscal_printer/rotinas_ecf.h"

#include <QDate>
#include <QTime>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace zx::ecf {

namespace {

std::optional<std::string> le_informacao_daruma(const char* indice, int tamanho) {
    std::string resposta(static_cast<std::size_t>(tamanho), ' ');
    retorno_impressora_fiscal =
        chama(daruma.Daruma_FIMFD_RetornaInformacao, indice, resposta.data());
    if (!analisa_retorno_daruma(QStringLiteral("Daruma_FIMFD_RetornaInformacao"))) {
        return std::nullopt;
    }
    return resposta;
}

// A reply that should hold a number and does not: logged under the function and shown.
void resposta_nao_numerica(const QString& funcao, const QString& resposta) {
    const QString mensagem = QStringLiteral("A impressora fiscal respondeu \"") + resposta +
                             QStringLiteral("\" em ") + funcao +
                             QStringLiteral(", que não é um número.");
    grava_log_erro_ecf(funcao, mensagem);
    if (!oculta_mensagem_impressora) {
        mostra_mensagem(mensagem);
    }
}

// How the brand in use reads one text: the reply fitted as the read wants it (trimmed unless
// said), or nothing when the call failed. No read: the brand has none, and succeeds.
using LeituraTexto = std::function<std::optional<QString>()>;

template <class F>
LeituraTexto texto_lido(
    const Entrada<F>& entrada, int tamanho, const char* funcao,
    std::function<QString(const QString&)> ajusta = [](const QString& r) { return r.trimmed(); }) {
    return [&entrada, tamanho, funcao, ajusta]() -> std::optional<QString> {
        const auto resposta = le_resposta(entrada, tamanho, QString::fromLatin1(funcao));
        return resposta ? std::optional(ajusta(de_win1252(*resposta))) : std::nullopt;
    };
}

LeituraTexto texto_daruma(const char* indice, int tamanho) {
    return [indice, tamanho]() -> std::optional<QString> {
        const auto resposta = le_informacao_daruma(indice, tamanho);
        return resposta ? std::optional(de_win1252(*resposta).trimmed()) : std::nullopt;
    };
}

// The reads that report through the flag: cleared first, set (false) when the call failed.
bool le_com_sinal(const LeituraTexto& leitura, QString& destino) {
    erro_impressora_fiscal = false;
    if (!leitura) {
        return true;
    }
    const auto texto = leitura();
    if (!texto) {
        erro_impressora_fiscal = true;
        return false;
    }
    destino = *texto;
    return true;
}

// The owner's CNPJ (18 characters) and registration in one call, both as returned.
template <class F>
bool le_cgc_ie(const Entrada<F>& entrada, int tamanho_ie, const char* funcao) {
    std::string cgc(18, ' ');
    std::string ie(static_cast<std::size_t>(tamanho_ie), ' ');
    retorno_impressora_fiscal = chama(entrada, cgc.data(), ie.data());
    if (!analisa_retorno(QString::fromLatin1(funcao))) {
        return false;
    }
    cnpj_usuario_impressora = de_win1252(cgc);
    ie_usuario_impressora = de_win1252(ie);
    return true;
}

// How the brand in use reads one counter: the function its analysis names and the read, which
// gives the counter's characters or nothing when the call failed. No read: 0 without a call.
struct Contador {
    QString funcao;
    std::function<std::optional<QString>()> le;
};

template <class F>
Contador contador_lido(const Entrada<F>& entrada, int tamanho, const char* funcao) {
    const QString nome = QString::fromLatin1(funcao);
    return {nome, [&entrada, tamanho, nome]() -> std::optional<QString> {
                const auto resposta = le_resposta(entrada, tamanho, nome);
                return resposta ? std::optional(de_win1252(*resposta)) : std::nullopt;
            }};
}

Contador contador_daruma(const char* indice, int tamanho) {
    return {QStringLiteral("Daruma_FIMFD_RetornaInformacao"),
            [indice, tamanho]() -> std::optional<QString> {
                const auto resposta = le_informacao_daruma(indice, tamanho);
                return resposta ? std::optional(de_win1252(*resposta)) : std::nullopt;
            }};
}

// The reply of the Epson counters' read, trimmed; nothing when the call failed.
std::optional<QString> contadores_epson() {
    const auto resposta =
        le_resposta(epson.EPSON_Obter_Contadores, 85, QStringLiteral("EPSON_Obter_Contadores"));
    if (!resposta) {
        return std::nullopt;
    }
    return aparado(*resposta);
}

// Six characters of the trimmed counters' reply, from `posicao`.
Contador contador_epson(int posicao) {
    return {QStringLiteral("EPSON_Obter_Contadores"), [posicao]() -> std::optional<QString> {
                const auto contadores = contadores_epson();
                return contadores ? std::optional(trecho(*contadores, posicao, 6)) : std::nullopt;
            }};
}

// The counter's decimal value. A failed call, or a reply that is no number (logged and shown
// naming the function and the reply), sets the flag and gives 0; with `pergunta` the TEF mode
// is left and the retry question asked.
int conta(const Contador& contador, bool pergunta) {
    confirmado = false;
    erro_impressora_fiscal = false;
    if (!contador.le) {
        return 0;
    }
    if (const auto resposta = contador.le()) {
        bool ok = false;
        const int valor = resposta->trimmed().toInt(&ok);
        if (ok && valor >= 0) {
            return valor;
        }
        resposta_nao_numerica(contador.funcao, *resposta);
    }
    erro_impressora_fiscal = true;
    if (pergunta) {
        finaliza_modo_tef_impressora_fiscal();
        pergunta_imprimir_novamente();
    }
    return 0;
}

// A two-digit year of the printer's clock belongs to this century.
QDate data_impressora_como_data() {
    const QStringList partes = data_impressora.split(QLatin1Char('/'));
    if (partes.size() != 3) {
        return {};
    }
    int ano = partes[2].toInt();
    if (partes[2].size() <= 2) {
        ano += 2000;
    }
    return QDate(ano, partes[1].toInt(), partes[0].toInt());
}

int minutos_do_dia(const QString& hora) {
    return hora.left(2).toInt() * 60 + hora.mid(3, 2).toInt();
}

// The Bematech and Daruma clock reply "ddmmyy" "hhmmss".
template <class F>
bool le_relogio_bematech_daruma(const Entrada<F>& entrada, const QString& funcao) {
    std::string data(6, ' ');
    std::string hora(6, ' ');
    retorno_impressora_fiscal = chama(entrada, data.data(), hora.data());
    if (!analisa_retorno(funcao)) {
        return false;
    }
    const QString d = de_win1252(data);
    const QString h = de_win1252(hora);
    data_impressora = d.mid(0, 2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 2);
    hora_impressora = h.mid(0, 2) + QLatin1Char(':') + h.mid(2, 2) + QLatin1Char(':') + h.mid(4, 2);
    return true;
}

bool le_relogio(int tamanho_epson) {
    if (marca_bematech()) {
        return le_relogio_bematech_daruma(bematech.Bematech_FI_DataHoraImpressora,
                                          QStringLiteral("Bematech_FI_DataHoraImpressora"));
    }
    if (marca_daruma()) {
        return le_relogio_bematech_daruma(daruma.Daruma_FI_DataHoraImpressora,
                                          QStringLiteral("Daruma_FI_DataHoraImpressora"));
    }
    if (marca_epson()) {
        const auto resposta = le_resposta(epson.EPSON_Obter_Hora_Relogio, tamanho_epson,
                                          QStringLiteral("EPSON_Obter_Hora_Relogio"));
        if (!resposta) {
            return false;
        }
        const QString r = de_win1252(*resposta);
        data_impressora =
            r.mid(0, 2) + QLatin1Char('/') + r.mid(2, 2) + QLatin1Char('/') + r.mid(4, 4);
        hora_impressora =
            r.mid(8, 2) + QLatin1Char(':') + r.mid(10, 2) + QLatin1Char(':') + r.mid(12, 2);
    }
    return true;
}

}  // namespace

bool le_numero_serie_impressora_fiscal() {
    texto_retorno.clear();
    LeituraTexto leitura;
    if (marca_bematech()) {
        leitura =
            bematech_familia_fi()
                ? texto_lido(bematech.Bematech_FI_NumeroSerie, 15, "bematech_fi_numeroserie")
                : texto_lido(bematech.Bematech_FI_NumeroSerieMFD, 20, "bematech_fi_numeroserieMfd");
    } else if (marca_daruma()) {
        leitura = texto_lido(daruma.Daruma_FI_NumeroSerie, 15, "Daruma_FI_NumeroSerie");
    } else if (marca_epson()) {
        leitura =
            texto_lido(epson.EPSON_Obter_Dados_Impressora, 108, "EPSON_Obter_Dados_Impressora",
                       [](const QString& r) { return r.trimmed().left(20); });
    }
    return le_com_sinal(leitura, texto_retorno);
}

bool le_grande_total_impressora_fiscal() {
    texto_retorno.clear();
    LeituraTexto leitura;
    if (marca_bematech()) {
        leitura = texto_lido(bematech.Bematech_FI_GrandeTotal, 18, "Bematech_FI_GrandeTotal");
    } else if (marca_daruma()) {
        leitura = texto_lido(daruma.Daruma_FI_GrandeTotal, 18, "Daruma_FI_GrandeTotal");
    } else if (marca_epson()) {
        leitura = texto_lido(epson.EPSON_Obter_GT, 18, "EPSON_Obter_GT");
    }
    return le_com_sinal(leitura, texto_retorno);
}

bool le_tipo_impressora_fiscal() {
    tipo_impressora_fiscal.clear();
    if (marca_bematech()) {
        if (bematech_mfd()) {
            std::string marca(15, ' ');
            std::string modelo(20, ' ');
            std::string tipo(7, ' ');
            retorno_impressora_fiscal = chama(bematech.Bematech_FI_MarcaModeloTipoImpressoraMFD,
                                              marca.data(), modelo.data(), tipo.data());
            if (!analisa_retorno_bematech(
                    QStringLiteral("Bematech_FI_MarcaModeloTipoImpressoraMFD"))) {
                return false;
            }
            tipo_impressora_fiscal = de_win1252(tipo);
            return true;
        }
        tipo_impressora_fiscal = QStringLiteral("ECF-IF");
        return le_resposta(bematech.Bematech_FI_ModeloImpressora, 10,
                           QStringLiteral("Bematech_FI_ModeloImpressora"))
            .has_value();
    }
    if (marca_daruma()) {
        if (modelo_e("FS 345")) {
            codigo_retorno = 0;
            retorno_impressora_fiscal =
                chama(daruma.Daruma_FI_VerificaTipoImpressora, &codigo_retorno);
            if (!analisa_retorno_daruma(QStringLiteral("Daruma_FI_VerificaTipoImpressora"))) {
                return false;
            }
            tipo_impressora_fiscal = QString::number(codigo_retorno);
            return true;
        }
        const auto resposta = le_informacao_daruma("79", 7);
        if (!resposta) {
            return false;
        }
        tipo_impressora_fiscal = aparado(*resposta);
        return true;
    }
    if (marca_epson()) {
        const auto resposta = le_resposta(epson.EPSON_Obter_Dados_Impressora, 108,
                                          QStringLiteral("EPSON_Obter_Dados_Impressora"));
        if (!resposta) {
            erro_impressora_fiscal = true;
            return false;
        }
        tipo_impressora_fiscal = trecho(de_win1252(*resposta), 61, 20).trimmed();
    }
    return true;
}

bool le_versao_firmware_impressora_fiscal() {
    versao_firmware_impressora.clear();
    LeituraTexto leitura;
    if (marca_bematech()) {
        leitura = bematech_mfd() ? texto_lido(bematech.Bematech_FI_VersaoFirmwareMFD, 6,
                                              "Bematech_FI_VersaoFirmwareMFD")
                                 : texto_lido(bematech.Bematech_FI_VersaoFirmware, 4,
                                              "Bematech_FI_VersaoFirmware");
    } else if (marca_daruma()) {
        leitura = modelo_e("FS 600")
                      ? texto_daruma("83", 6)
                      : texto_lido(daruma.Daruma_FI_VersaoFirmware, 4, "Daruma_FI_VersaoFirmware");
    } else if (marca_epson()) {
        leitura =
            texto_lido(epson.EPSON_Obter_Dados_Impressora, 108, "EPSON_Obter_Dados_Impressora",
                       [](const QString& r) { return trecho(r, 101, 8).trimmed(); });
    }
    return le_com_sinal(leitura, versao_firmware_impressora);
}

bool le_numero_caixa_impressora_fiscal() {
    numero_caixa_impressora = 0;
    LeituraTexto leitura;
    if (marca_bematech()) {
        leitura = texto_lido(bematech.Bematech_FI_NumeroCaixa, 4, "Bematech_FI_NumeroCaixa");
    } else if (marca_daruma()) {
        leitura = texto_lido(daruma.Daruma_FI_NumeroCaixa, 4, "Daruma_FI_NumeroCaixa");
    } else if (marca_epson()) {
        leitura = texto_lido(epson.EPSON_Obter_Numero_ECF_Loja, 8, "EPSON_Obter_Numero_ECF_Loja",
                             [](const QString& r) { return trecho(r, 1, 3).trimmed(); });
    }
    QString numero;
    const bool lido = le_com_sinal(leitura, numero);
    numero_caixa_impressora = numero.toInt();
    return lido;
}

bool le_cnpj_ie_usuario_impressora_fiscal() {
    cnpj_usuario_impressora.clear();
    ie_usuario_impressora.clear();
    if (marca_bematech()) {
        if (bematech_mfd()) {
            const auto cnpj = le_resposta(bematech.Bematech_FI_CNPJMFD, 20,
                                          QStringLiteral("Bematech_FI_CNPJMFD"));
            if (!cnpj) {
                return false;
            }
            cnpj_usuario_impressora = de_win1252(*cnpj);
            const auto ie = le_resposta(bematech.Bematech_FI_InscricaoEstadualMFD, 20,
                                        QStringLiteral("Bematech_FI_InscricaoEstadualMFD"));
            if (!ie) {
                return false;
            }
            ie_usuario_impressora = de_win1252(*ie);
            return true;
        }
        return le_cgc_ie(bematech.Bematech_FI_CGC_IE, 15, "Bematech_FI_CGC_IE");
    }
    if (marca_daruma()) {
        return le_cgc_ie(daruma.Daruma_FI_CGC_IE, 18, "Daruma_FI_CGC_IE");
    }
    if (marca_epson()) {
        const auto resposta = le_resposta(epson.EPSON_Obter_Dados_Usuario, 49,
                                          QStringLiteral("EPSON_Obter_Dados_Usuario"));
        if (!resposta) {
            erro_impressora_fiscal = true;
            return false;
        }
        const QString dados = de_win1252(*resposta);
        cnpj_usuario_impressora = trecho(dados, 1, 18).trimmed();
        ie_usuario_impressora = trecho(dados, 19, 15).trimmed();
    }
    return true;
}

bool le_numero_usuario_impressora_fiscal() {
    numero_usuario_impressora = 0;
    LeituraTexto leitura;
    if (marca_bematech()) {
        leitura = texto_lido(bematech.Bematech_FI_NumeroSubstituicoesProprietario, 4,
                             "Bematech_FI_NumeroSubstituicoesProprietario");
    } else if (marca_daruma()) {
        leitura = texto_lido(daruma.Daruma_FI_NumeroSubstituicoesProprietario, 4,
                             "Daruma_FI_NumeroSubstituicoesProprietario");
    } else if (marca_epson()) {
        leitura = texto_lido(epson.EPSON_Obter_Numero_Usuario, 2, "EPSON_Obter_Numero_Usuario");
    }
    QString numero;
    const bool lido = le_com_sinal(leitura, numero);
    numero_usuario_impressora = numero.toInt();
    return lido;
}

bool le_tabela_aliquotas_impressora_fiscal() {
    erro_impressora_fiscal = false;
    tabela_aliquotas_impressora.fill(0);
    QString funcao;
    std::optional<std::string> resposta;
    if (marca_bematech()) {
        funcao = QStringLiteral("Bematech_FI_RetornoAliquotas");
        resposta = le_resposta(bematech.Bematech_FI_RetornoAliquotas, 100, funcao);
    } else if (marca_daruma()) {
        funcao = QStringLiteral("Daruma_FI_RetornoAliquotas");
        resposta = le_resposta(daruma.Daruma_FI_RetornoAliquotas, 79, funcao);
    } else if (marca_epson()) {
        funcao = QStringLiteral("EPSON_Obter_Tabela_Aliquotas");
        resposta = le_resposta(epson.EPSON_Obter_Tabela_Aliquotas, 553, funcao);
    } else {
        return true;
    }
    if (!resposta) {
        erro_impressora_fiscal = true;
        return false;
    }
    // Groups of four digits, two of them decimals; a zero rate takes no position and nothing
    // is kept beyond the 20th.
    std::size_t posicao = 1;
    const auto guarda = [&](const QString& grupo) {
        bool ok = false;
        const int centesimos = grupo.toInt(&ok);
        if (!ok || grupo.size() != 4 || centesimos < 0) {
            return false;
        }
        if (centesimos > 0 && posicao < tabela_aliquotas_impressora.size()) {
            tabela_aliquotas_impressora[posicao++] =
                grupo.left(2).toInt() + grupo.mid(2, 2).toInt() / 100.0;
        }
        return true;
    };
    bool valida = true;
    if (marca_epson()) {
        // Only what comes before the first NUL counts; a reply without one holds nothing.
        const auto nul = resposta->find('\0');
        QString texto = nul == std::string::npos
                            ? QString()
                            : de_win1252(std::string_view(*resposta).substr(0, nul));
        while (valida && !texto.trimmed().isEmpty()) {
            const QString grupo = trecho(texto, 3, 4);
            if (!grupo.trimmed().isEmpty()) {
                valida = guarda(grupo);
            }
            texto = texto.mid(24);
        }
    } else {
        QString texto = de_win1252(*resposta);
        while (valida && !texto.trimmed().isEmpty()) {
            valida = guarda(texto.left(4));
            texto = texto.mid(5, texto.trimmed().size());
        }
    }
    if (!valida) {
        tabela_aliquotas_impressora.fill(0);
        resposta_nao_numerica(funcao, de_win1252(*resposta).trimmed());
        erro_impressora_fiscal = true;
        return false;
    }
    return true;
}

void le_truncamento_impressora_fiscal(QString& truncamento) {
    erro_impressora_fiscal = false;
    if (marca_bematech()) {
        const auto resposta = le_resposta(bematech.Bematech_FI_VerificaTruncamento, 1,
                                          QStringLiteral("Bematech_FI_VerificaTruncamento"));
        if (!resposta) {
            erro_impressora_fiscal = true;
            return;
        }
        truncamento = de_win1252(*resposta);
    } else if (!marca_daruma() && !marca_epson()) {
        truncamento = QStringLiteral("0");
    }
}

void le_numero_cupom_impressora_fiscal(QString& numero_cupom) {
    erro_impressora_fiscal = false;
    if (marca_bematech()) {
        const auto resposta = le_resposta(bematech.Bematech_FI_NumeroCupom, 6,
                                          QStringLiteral("Bematech_FI_NumeroCupom"));
        if (!resposta) {
            erro_impressora_fiscal = true;
            return;
        }
        numero_cupom = de_win1252(*resposta);
    } else if (marca_daruma()) {
        const auto resposta =
            le_resposta(daruma.Daruma_FI_NumeroCupom, 6, QStringLiteral("Daruma_FI_NumeroCupom"));
        if (!resposta) {
            erro_impressora_fiscal = true;
            return;
        }
        numero_cupom = de_win1252(*resposta);
    } else if (marca_epson()) {
        const auto contadores = contadores_epson();
        if (!contadores) {
            erro_impressora_fiscal = true;
            return;
        }
        numero_cupom = contadores->left(6);
    } else {
        numero_cupom = QStringLiteral("0");
    }
}

int le_contador_cupom_fiscal_impressora() {
    Contador c;
    if (marca_bematech() && bematech_mfd()) {
        c = contador_lido(bematech.Bematech_FI_ContadorCupomFiscalMFD, 6,
                          "Bematech_FI_ContadorCupomFiscalMFD");
    } else if (marca_daruma() && !modelo_e("FS 345")) {
        c = contador_daruma("30", 6);
    } else if (marca_epson()) {
        c = contador_epson(43);
    }
    return conta(c, false);
}

int le_contador_operacoes_nao_fiscais() {
    Contador c;
    if (marca_bematech()) {
        c = contador_lido(bematech.Bematech_FI_NumeroOperacoesNaoFiscais, 6,
                          "Bematech_FI_NumeroOperacoesNaoFiscais");
    } else if (marca_daruma()) {
        c = contador_lido(daruma.Daruma_FI_NumeroOperacoesNaoFiscais, 6,
                          "Daruma_FI_NumeroOperacoesNaoFiscais");
    } else if (marca_epson()) {
        c = contador_epson(19);
    }
    return conta(c, true);
}

int le_contador_comprovantes_credito() {
    Contador c;
    if (marca_bematech() && !modelo_e("MP-20 FI") && !modelo_e("MP-40 FI")) {
        c = contador_lido(bematech.Bematech_FI_ContadorComprovantesCreditoMFD, 4,
                          "Bematech_FI_ContadorComprovantesCreditoMFD");
    } else if (marca_daruma() && !modelo_e("FS 345")) {
        c = contador_daruma("45", 4);
    }
    return conta(c, true);
}

int le_contador_relatorios_gerenciais() {
    Contador c;
    if (marca_bematech() && !modelo_e("MP-20 FI") && !modelo_e("MP-40 FI")) {
        c = contador_lido(bematech.Bematech_FI_ContadorRelatoriosGerenciaisMFD, 6,
                          "Bematech_FI_ContadorRelatoriosGerenciaisMFD");
    } else if (marca_daruma() && !modelo_e("FS 345")) {
        c = contador_daruma("33", 6);
    } else if (marca_epson()) {
        c = contador_epson(37);
    }
    return conta(c, true);
}

bool le_data_hora_impressora_fiscal() {
    return le_relogio(15);
}

QDateTime momento_impressora_fiscal() {
    if (le_data_hora_impressora_fiscal()) {
        const QDate data = data_impressora_como_data();
        const QTime hora = QTime::fromString(hora_impressora, QStringLiteral("HH:mm:ss"));
        if (data.isValid() && hora.isValid()) {
            return QDateTime(data, hora);
        }
    }
    return relogio();
}

bool verifica_data_hora_impressora_fiscal() {
    erro_impressora_fiscal = false;
    const QDateTime agora = relogio();
    if (marca_bematech() || marca_daruma() || marca_epson()) {
        if (!le_relogio(14)) {
            erro_impressora_fiscal = true;
            return false;
        }
    } else {
        data_impressora = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
        hora_impressora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    }
    const QDate data = data_impressora_como_data();
    if (data != agora.date()) {
        mostra_mensagem(QStringLiteral("O Sistema Detectou que a Data da Máquina não é a Mesma "
                                       "Utilizada na Impressora Fiscal\r\r"
                                       "Data da Máquina.............:   ") +
                        agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral("\rData da Impressora Fiscal..:   ") +
                        data.toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral("\r\rAjuste a Data da Máquina de acordo com a Data da "
                                       "Impressora Fiscal para Emitir Cupom "
                                       "Fiscal"));
        return false;
    }
    const int diferenca = std::abs(minutos_do_dia(agora.time().toString(QStringLiteral("HH:mm"))) -
                                   minutos_do_dia(hora_impressora));
    if (diferenca <= 60) {
        return true;
    }
    mostra_mensagem(QStringLiteral("O Sistema Detectou que a Hora da Máquina não é a Mesma "
                                   "Utilizada na Impressora Fiscal\r\r"
                                   "Hora da Máquina.............:   ") +
                    agora.time().toString(QStringLiteral("HH:mm:ss")) +
                    QStringLiteral("\rHora da Impressora Fiscal..:   ") + hora_impressora +
                    QStringLiteral("\r\rAjuste a Hora da Máquina de acordo com a Hora da "
                                   "Impressora Fiscal numa Tolerância de\r"
                                   "60 Minutos de Diferença para Emitir Cupom Fiscal"));
    return false;
}

}  // namespace zx::ecf
