// The printer layer's common part: the settings and the loaded libraries, the three status
// analyses, TEF mode and the line width.
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/fiscal_printer/rotinas_ecf.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"

#include <QStringList>

#include <functional>
#include <string>

namespace zx::ecf {

namespace {

const QString kEcfSecaoIni = QStringLiteral("Impressora_Fiscal");

// The company row of the till database; empty when it is not open or lacks the column.
QString le_empresa_frente_caixa(const char* coluna) {
    // The pointer is tested before the query, since this can run while the till's data module does
    // not exist.
    if (dm_frente_caixa == nullptr || !dm_frente_caixa->qryempresa.active()) {
        return {};
    }
    const db::Field* campo = dm_frente_caixa->qryempresa.findField(coluna);
    return campo != nullptr ? campo->asString() : QString();
}

bool tef_discado() {
    // An unavailable company row gives an empty text, which compares unequal, so entering and
    // leaving TEF mode then both do nothing.
    return le_empresa_frente_caixa("TIPO_TEF") == QLatin1String("TEF Discado");
}

// What the Bematech and Daruma analyses share: the status bytes' texts from the highest bit
// down, and the return codes' texts.
struct TabelaStatus {
    // Position carries the meaning: index i stands for bit 128 >> i, so index 0 is bit 128 and
    // index 6 is bit 2. A text moved to another index would be reported for the wrong condition.
    std::array<const char*, 8> st1;  // bits 128 .. 1; null for bit 64 (paper near its end)
    std::array<const char*, 8> st2;
};

const TabelaStatus kEcfStatusBematech{
    {"Fim de Papel", nullptr, "Erro no Relógio", "Impressora em Erro",
     "Primeiro Dado do Comando não foi ESC", "Comando Inexistente", "Cupom Fiscal Aberto",
     "Número de Parâmetros Inválidos"},
    {"Tipo de Parâmetro de Comando Inválido", "Memória Fiscal Lotada", "Erro na CMOS",
     "Alíquota não Programada", "Capacidade de Alíquota Programáveis Lotada",
     "Cancelamento não permitido", "CGC/IE do Proprietário não Programados",
     "Comando não executado"}};

// Both tables must agree on index 1 (low paper, no text) and index 6 (open coupon) of st1, because
// analisa_bytes_status handles those two bits by number for either brand.
const TabelaStatus kEcfStatusDaruma{
    {"O Papel Acabou", nullptr, "Erro no Relógio da Impressora", "Impressora em Erro",
     "Primeiro Dado do Método não foi ESC", "Método Inexistente", "Cupom Fiscal Aberto",
     "Número de Parâmetro(s) Inválido(s)"},
    {"Tipo de Parâmetro do Método Inválido", "Memória Fiscal Cheia", "Erro na Memória RAM",
     "Alíquota não Definida", "Capacidade de Alíquotas Esgotada",
     "Este Cancelamento não é Permitido", "CGC/IE do Proprietário não Definidos",
     "Método não executado"}};

const char* const kEcfSemComunicacao =
    "Erro de comunicação da impressora fiscal. Verifique se o cabo está conectado ou se a "
    "impressora está "
    "ligada !";

// Gives the text for a return code other than 1, which the caller handles through the status
// bytes. An empty text is the sign of success, so a new failure code needs a text that is not
// blank. Code -9 has no entry and gives "Erro -9 não catalogado pela impressora fiscal".
QString mensagem_retorno_bematech(int retorno) {
    switch (retorno) {
        case 0:
            return QString::fromUtf8(kEcfSemComunicacao);
        case -1:
            return QStringLiteral("Erro de execução na Função !");
        case -2:
            return QStringLiteral("Parâmetro inválido na Função !");
        case -3:
            return QStringLiteral("Alíquota não Programada !");
        case -4:
            return QStringLiteral("Arquivo BEMAFI32.INI não Encontrado !");
        case -5:
            return QStringLiteral("Erro ao abrir a Porta de Comunicação !");
        case -6:
            return QStringLiteral("Impressora Desligada ou Cabo de Comunicação Desconectado !");
        case -7:
            return QStringLiteral("Código do Banco não encontrado no arquivo BEMAFI32.INI !");
        case -8:
            return QStringLiteral("Erro ao criar ou gravar arquivo STATUS.TXT ou RETORNO.TXT !");
        case -27:
            return QStringLiteral("Status diferente de 6, 0, 0 !");
        case -30:
            return QStringLiteral("Função incompatível com a impressora fiscal YANCO !");
        default:
            break;
    }
    // A code the table does not know is no success.
    if (retorno < 0) {
        return QStringLiteral("Erro %1 não catalogado pela impressora fiscal").arg(retorno);
    }
    // Only positive codes reach this point; 2, for example, gives the empty text and so counts as
    // success.
    return {};
}

// Follows the same convention as the Bematech table: the caller reports a text that is not blank
// as a failure and takes an empty one as success.
QString mensagem_retorno_daruma(int retorno) {
    switch (retorno) {
        case 0:
            return QString::fromUtf8(kEcfSemComunicacao);
        case -1:
            return QStringLiteral("Erro de comunicação.");
        case -2:
            return QStringLiteral("Parâmetro inválido passado no método.");
        case -3:
            return QStringLiteral("Alíquota não programada no ECF.");
        case -4:
            return QStringLiteral("A Chave ou Valor no Registry Não foi encontrado.");
        case -5:
            return QStringLiteral("Erro ao abrir a porta de comunicação.");
        case -6:
            return QStringLiteral("Impressora desligada ou cabo de comunicação desconectado.");
        case -8:
            return QStringLiteral("Erro ao criar ou gravar no arquivo STATUS.TXT ou RETORNO.TXT.");
        case -11:
            return QStringLiteral(
                "Método não pode ser executado, impressora conectada não é uma MFD.");
        case -24:
            return QStringLiteral("Forma de pagamento não programada.");
        case -25:
            return QStringLiteral("Totalizador Não Fiscal Não Programado.");
        case -27:
            return QStringLiteral(
                "A Função Executou o Comando porém o ECF sinalizou Erro, chame a "
                "DARUMA_FI_RETORNOIMPRESSORA para "
                "identificar o Erro.");
        case -28:
            return QStringLiteral(
                "Time-Out, o Tempo esgotou e o Arquivo não foiu encontrado no Path passado como "
                "Parâmetro");
        case -31:
            return QStringLiteral("Forma de pagamento não finalizada.");
        default:
            return {};
    }
}

// The status bytes' texts, highest bit first; bit 64 of st1 alone keeps the result true.
bool analisa_bytes_status(int st1, int st2, const TabelaStatus& tabela, QString& mensagem) {
    bool resultado = false;
    for (int byte = 0; byte < 2; ++byte) {
        int valor = byte == 0 ? st1 : st2;
        const auto& textos = byte == 0 ? tabela.st1 : tabela.st2;
        for (int i = 0, bit = 128; i < 8; ++i, bit /= 2) {
            // Peels the bits off from the highest: with st1 = 34, bits 128 and 64 are skipped, 32
            // matches and leaves 2, bits 16, 8 and 4 are skipped, and 2 matches. This works
            // because a byte is at most 255, so what remains is below the next power of two
            // already taken.
            if (valor < bit) {
                continue;
            }
            valor -= bit;
            // Low paper is a warning and adds no text. The continue also keeps the null entry of
            // the table from being used as a message.
            if (byte == 0 && bit == 64) {
                resultado = true;
                continue;
            }
            mensagem += QString::fromUtf8(textos[static_cast<std::size_t>(i)]) + QLatin1Char('\r');
            resultado = false;
            // The open coupon is reported both as text and through the flag, so a caller can react
            // to it without parsing the message. The byte test matters: bit 2 of st2 is the
            // missing CGC/IE registration.
            if (byte == 0 && bit == 2) {
                cupom_aberto_detectado = true;
            }
        }
    }
    return resultado;
}

// The message of a failed call: logged under the function's name, the TEF mode left, the
// warning beeps, and the box unless the payment screen hides it.
void avisa_falha(const QString& funcao, const QString& mensagem,
                 const std::function<void()>& sai_modo_tef) {
    // The order counts: the log entry is written before anything is shown, and TEF mode is left
    // before the box opens, so the operator does not meet the box with the mode still on.
    grava_log_erro_ecf(funcao, mensagem);
    // An empty function skips this step; the Epson analysis passes nullptr, which converts to one.
    if (sai_modo_tef) {
        sai_modo_tef();
    }
    toca_aviso_sonoro();
    ++avisos_sonoros_impressora;
    // Hiding affects the box alone. The log entry, the exit from TEF mode and the beep have
    // already happened, so a caller that sets the flag has to act on the false result itself.
    if (!oculta_mensagem_impressora) {
        mostra_mensagem(mensagem);
    }
}

bool analisa_retorno_bematech_daruma(const QString& funcao, bool e_bematech) {
    // Cleared on entry, so the flag describes the latest analysis only. A caller that needs it
    // must read it before the next printer operation is analysed.
    cupom_aberto_detectado = false;
    // This value is no printer reply, so there is no status to ask for. The analysis ends in false
    // without logging, beeping or showing a message of its own.
    if (retorno_impressora_fiscal == kRetornoEntradaAusente) {
        return false;
    }
    // Calls the library directly because finaliza_modo_tef_impressora_fiscal analyses its own call
    // and would lead back into this function. The results are not assigned to
    // retorno_impressora_fiscal, and the company's TIPO_TEF is not consulted.
    const auto sai_modo_tef = [e_bematech] {
        if (e_bematech) {
            chama(bematech.Bematech_FI_FinalizaModoTEF);
        } else {
            const std::string zero = "0";
            chama(daruma.Daruma_TEF_TravarTeclado, zero.c_str());
        }
    };
    QString mensagem;
    // Code 1 only says that the library carried the call out; whether the printer accepted the
    // command is in the status bytes, fetched by a second call. Every other code is translated
    // through the brand's table further down.
    if (retorno_impressora_fiscal == 1) {
        int ack = 0;
        int st1 = 0;
        int st2 = 0;
        // Kept in a local variable, so retorno_impressora_fiscal still holds the result of the
        // operation being analysed.
        const int lido = e_bematech
                             ? chama(bematech.Bematech_FI_RetornoImpressora, &ack, &st1, &st2)
                             : chama(daruma.Daruma_FI_RetornoImpressora, &ack, &st1, &st2);
        if (lido == kRetornoEntradaAusente) {
            return false;
        }
        // 21 is the ASCII code of NAK. The byte is judged for Bematech only; with Daruma the
        // outcome rests on st1 and st2.
        if (e_bematech && ack == 21) {
            // A protocol error is always shown, even during a TEF payment, and without the beeps.
            mensagem =
                QStringLiteral("A Impressora retornou NAK !  Erro de Protocolo de Comunicação !");
            grava_log_erro_ecf(funcao, mensagem);
            sai_modo_tef();
            mostra_mensagem(mensagem);
            return false;
        }
        if (st1 == 0 && st2 == 0) {
            return true;
        }
        // Two cases with st2 = 0: st1 = 64 gives true and no text, so nothing is reported; st1 = 2
        // gives false, the text "Cupom Fiscal Aberto" and cupom_aberto_detectado set, and goes
        // through avisa_falha.
        const bool resultado = analisa_bytes_status(
            st1, st2, e_bematech ? kEcfStatusBematech : kEcfStatusDaruma, mensagem);
        if (!mensagem.isEmpty()) {
            avisa_falha(funcao, mensagem, sai_modo_tef);
        }
        return resultado;
    }
    mensagem = e_bematech ? mensagem_retorno_bematech(retorno_impressora_fiscal)
                          : mensagem_retorno_daruma(retorno_impressora_fiscal);
    // The text decides, not the number: no text means the code is not a failure.
    if (mensagem.trimmed().isEmpty()) {
        return true;
    }
    avisa_falha(funcao, mensagem, sai_modo_tef);
    return false;
}

// Decodes two fields of 16 characters, positions counted from 1. The printer field
// "0001001000000001" gives "Impressora Online", "Gaveta = 1", "Estação cheque" (positions 6 and 7
// are "01") and "Pouco papel". The result is never empty, because some lines have a text for
// either value; analisa_retorno_epson therefore always has something to report once it falls back
// on this.
QString descreve_estado_epson(const QString& impressora, const QString& fiscal) {
    QStringList linhas;
    // A blank or a position past the end is simply not "1". Fields the library left as spaces thus
    // read as online, drawer 0, normal operation and sales period closed.
    const auto um = [](const QString& campo, int posicao) {
        return trecho(campo, posicao, 1) == QLatin1String("1");
    };
    linhas << (um(impressora, 1) ? QStringLiteral("Impressora Offline")
                                 : QStringLiteral("Impressora Online"));
    if (um(impressora, 2))
        linhas << QStringLiteral("Erro de impressão");
    if (um(impressora, 3))
        linhas << QStringLiteral("Tampa superior aberta");
    linhas << (um(impressora, 4) ? QStringLiteral("Gaveta = 1") : QStringLiteral("Gaveta = 0"));
    const QString estacao = trecho(impressora, 6, 2);
    if (estacao == QLatin1String("00"))
        linhas << QStringLiteral("Estação recibo");
    if (estacao == QLatin1String("01"))
        linhas << QStringLiteral("Estação cheque");
    if (estacao == QLatin1String("10"))
        linhas << QStringLiteral("Estação Autenticação");
    if (estacao == QLatin1String("11"))
        linhas << QStringLiteral("Leitura do MICR");
    if (um(impressora, 8))
        linhas << QStringLiteral("Aguardando retirada do papel");
    if (um(impressora, 9))
        linhas << QStringLiteral("Aguardando inserção do papel");
    if (um(impressora, 10))
        linhas << QStringLiteral("Sensor inferior da estação de cheque Acionado");
    if (um(impressora, 11))
        linhas << QStringLiteral("Sensor superior da estação do cheque Acionado");
    if (um(impressora, 12))
        linhas << QStringLiteral("Sensor de autenticação Acionado");
    if (um(impressora, 15))
        linhas << QStringLiteral("Sem papel");
    if (um(impressora, 16))
        linhas << QStringLiteral("Pouco papel");

    // The fiscal field "1100000010000001" reads as "Modo Fiscalizado", "Modo de operação normal",
    // "Memória Fiscal em operação normal", "Período de vendas aberto" and "Cupom Fiscal aberto".
    // The pair "01" has no text here and adds no line.
    const QString modo = trecho(fiscal, 1, 2);
    if (modo == QLatin1String("00"))
        linhas << QStringLiteral("Modo bloqueado");
    if (modo == QLatin1String("10"))
        linhas << QStringLiteral("Modo manufatura (Não-Fiscalizado)");
    if (modo == QLatin1String("11"))
        linhas << QStringLiteral("Modo Fiscalizado");
    linhas << (um(fiscal, 4) ? QStringLiteral("Modo de Intervenção Técnica")
                             : QStringLiteral("Modo de operação normal"));
    const QString memoria = trecho(fiscal, 5, 2);
    if (memoria == QLatin1String("00"))
        linhas << QStringLiteral("Memória Fiscal em operação normal");
    if (memoria == QLatin1String("01"))
        linhas << QStringLiteral("Memória Fiscal em esgotamento");
    if (memoria == QLatin1String("10"))
        linhas << QStringLiteral("Memória Fiscal cheia");
    if (memoria == QLatin1String("11"))
        linhas << QStringLiteral("Erro de leitura/escrita da Memória Fiscal");
    linhas << (um(fiscal, 9) ? QStringLiteral("Período de vendas aberto")
                             : QStringLiteral("Período de vendas fechado"));
    // The four characters are compared as one code, not bit by bit, so a combination that is not
    // listed, such as "0101", adds no line.
    const QString documento = trecho(fiscal, 13, 4);
    if (documento == QLatin1String("0000"))
        linhas << QStringLiteral("Documento fechado");
    if (documento == QLatin1String("0001"))
        linhas << QStringLiteral("Cupom Fiscal aberto");
    if (documento == QLatin1String("0010"))
        linhas << QStringLiteral("Comprovante de Crédito ou Débito");
    if (documento == QLatin1String("0011"))
        linhas << QStringLiteral("Estorno de Comprovante de Crédito ou Débito");
    if (documento == QLatin1String("0100"))
        linhas << QStringLiteral("Relatório Gerencial");
    if (documento == QLatin1String("1000"))
        linhas << QStringLiteral("Comprovante Não-Fiscal");
    if (documento == QLatin1String("1001"))
        linhas << QStringLiteral("Cheque ou autenticação");

    QString mensagem;
    for (const QString& linha : linhas) {
        // Ends each line with a carriage return, as the Bematech and Daruma status texts do, the
        // last line included.
        mensagem += linha + QLatin1Char('\r');
    }
    return mensagem;
}

}  // namespace

// ---- Settings and libraries -----------------------------------------------------------------

bool carrega_impressora_fiscal() {
    // Unloading comes first so that a repeated call, perhaps after the brand was changed in the
    // settings, does not keep the former brand's library loaded.
    descarrega_impressora_fiscal();
    const ArquivoIni ini(caminho_arquivo_ini());
    // Spaces are trimmed but case is kept, and the brand tests compare exactly: "Bematech" would
    // match no brand, no brand library would be loaded and analisa_retorno would answer true.
    marca_impressora_fiscal = ini.le(kEcfSecaoIni, QStringLiteral("Marca")).trimmed();
    modelo_impressora_fiscal = ini.le(kEcfSecaoIni, QStringLiteral("Modelo")).trimmed();
    opcao_impressao_dav = ini.le(kEcfSecaoIni, QStringLiteral("Opcao_Impressao_DAV")).trimmed();

    QStringList ausentes;
    // Collects one line per library: the configured path, or the settings key when no path is
    // given, followed by the loader's error in parentheses if there is one.
    const auto ausente = [&ausentes](const QString& chave, const QString& caminho,
                                     const QString& erro) {
        QString linha = caminho.isEmpty() ? chave : caminho;
        if (!erro.isEmpty()) {
            linha += QStringLiteral(" (") + erro + QLatin1Char(')');
        }
        ausentes << linha;
    };
    // A failure is noted and loading goes on, so a single message can name every library that is
    // absent.
    const auto carrega = [&](BibliotecaEcf& biblioteca, const QString& chave) {
        const QString caminho = ini.le(kEcfSecaoIni, chave).trimmed();
        if (!biblioteca.carrega(caminho)) {
            ausente(chave, caminho, biblioteca.erro());
        }
    };
    if (marca_bematech()) {
        carrega(bematech, QStringLiteral("BEMAFI32"));
        const QString caminho = ini.le(kEcfSecaoIni, QStringLiteral("BemaMFD")).trimmed();
        // The object stays in place even when its library did not load. A non-null dll_bema_mfd is
        // therefore no proof that it can be used; carregada() tells.
        dll_bema_mfd = std::make_unique<TDLLBemaMFD>(caminho);
        if (!dll_bema_mfd->carregada()) {
            ausente(QStringLiteral("BemaMFD"), caminho, dll_bema_mfd->biblioteca().erro());
        }
    } else if (marca_daruma()) {
        carrega(daruma, QStringLiteral("Daruma32"));
    } else if (marca_epson()) {
        carrega(epson, QStringLiteral("InterfaceEpson"));
    }
    // The cheque printer's library only where one is configured.
    if (!ini.le(kEcfSecaoIni, QStringLiteral("BemaDP32")).trimmed().isEmpty()) {
        // Independent of the brand: an Epson till can have this cheque printer too. Once its path
        // is set, failing to load it makes the whole result false.
        carrega(dp20, QStringLiteral("BemaDP32"));
    }
    // Also the way out when no brand matches and no cheque printer is set: nothing was asked for,
    // so nothing is absent.
    if (ausentes.isEmpty()) {
        return true;
    }
    const QString mensagem =
        QStringLiteral("Biblioteca da impressora fiscal não encontrada: ") + ausentes.join('\r');
    // On failure the libraries that did load stay loaded, and the brand and model stay set.
    grava_log_erro_ecf(QStringLiteral("carrega_impressora_fiscal"), mensagem);
    mostra_mensagem(mensagem);
    return false;
}

// Releases all brands, not just the current one, and also runs at the start of
// carrega_impressora_fiscal, when possibly none is loaded. Function pointers into these libraries
// must not be used afterwards.
void descarrega_impressora_fiscal() {
    bematech.descarrega();
    daruma.descarrega();
    epson.descarrega();
    dp20.descarrega();
    dll_bema_mfd.reset();
}

QString dispositivo_porta_impressora(const QString& porta) {
    const ArquivoIni ini(caminho_arquivo_ini());
    // The key is built from the trimmed name, so " COM1 " looks up "Dispositivo_COM1". Without a
    // setting the name goes back exactly as it was given, spaces included.
    const QString dispositivo =
        ini.le(kEcfSecaoIni, QStringLiteral("Dispositivo_") + porta.trimmed()).trimmed();
    return dispositivo.isEmpty() ? porta : dispositivo;
}

// ---- Families --------------------------------------------------------------------------------

bool marca_bematech() {
    return marca_impressora_fiscal == QLatin1String("BEMATECH");
}
bool marca_daruma() {
    return marca_impressora_fiscal == QLatin1String("DARUMA");
}
bool marca_epson() {
    return marca_impressora_fiscal == QLatin1String("EPSON");
}

bool bematech_familia_fi() {
    // Whole names are compared, so a model whose name merely begins like one of these is not in
    // the family and is treated as MFD.
    return modelo_impressora_fiscal == QLatin1String("MP-20 FI") ||
           modelo_impressora_fiscal == QLatin1String("MP-25 FI") ||
           modelo_impressora_fiscal == QLatin1String("MP-40 FI") ||
           modelo_impressora_fiscal == QLatin1String("MP-50 FI");
}

bool bematech_mfd() {
    // Looks at the model alone and so is also true for a Daruma or Epson model, or for an empty
    // one. It has a meaning only after marca_bematech() has been checked.
    return !bematech_familia_fi();
}

void pergunta_imprimir_novamente() {
    // A refusal leaves confirmado untouched instead of clearing it. The caller's loop must clear
    // it before each attempt, or an earlier Sim would repeat the operation again.
    if (mostra_confirmacao(
            QStringLiteral("A impressora não responde!\rDeseja imprimir novamente?"))) {
        confirmado = true;
    }
}

// ---- Status analyses ------------------------------------------------------------------------

bool analisa_retorno_bematech(const QString& funcao) {
    return analisa_retorno_bematech_daruma(funcao, true);
}

bool analisa_retorno_daruma(const QString& funcao) {
    return analisa_retorno_bematech_daruma(funcao, false);
}

bool analisa_retorno_epson(const QString& funcao) {
    // The Epson analysis does not set this flag, even with a coupon open; clearing it removes what
    // an earlier analysis may have left.
    cupom_aberto_detectado = false;
    if (retorno_impressora_fiscal == kRetornoEntradaAusente) {
        return false;
    }
    // The library writes straight into these buffers, so their lengths are part of the call's
    // contract. The first two need all 16 characters because descreve_estado_epson reads up to
    // position 16.
    std::string impressora(16, ' ');
    std::string fiscal(16, ' ');
    std::string codigo(4, ' ');
    std::string texto(100, ' ');
    // The state is asked for even when the analysed call returned 0 or 1. The answer goes into a
    // local variable, which leaves retorno_impressora_fiscal intact for the tests below.
    const int estado = chama(epson.EPSON_Obter_Estado_ImpressoraEX, impressora.data(),
                             fiscal.data(), codigo.data(), texto.data());
    if (estado == kRetornoEntradaAusente) {
        return false;
    }
    QString mensagem;
    // If the state query itself fails, its buffers are not consulted and the generic text is used,
    // whatever the analysed call returned.
    if (estado != 0) {
        mensagem = QStringLiteral("Erro não catalogado");
    } else if (retorno_impressora_fiscal != 0 && retorno_impressora_fiscal != 1) {
        mensagem = de_win1252(texto);
        if (mensagem.trimmed().isEmpty()) {
            mensagem = descreve_estado_epson(de_win1252(impressora), de_win1252(fiscal));
        }
    }
    if (mensagem.trimmed().isEmpty()) {
        return true;
    }
    // No exit from TEF mode is passed for this brand, so a failure leaves the printer's input lock
    // as it was.
    avisa_falha(funcao, mensagem, nullptr);
    return false;
}

bool analisa_retorno(const QString& funcao) {
    if (marca_bematech()) {
        return analisa_retorno_bematech(funcao);
    }
    if (marca_daruma()) {
        return analisa_retorno_daruma(funcao);
    }
    if (marca_epson()) {
        return analisa_retorno_epson(funcao);
    }
    return true;
}

// ---- TEF mode and width ---------------------------------------------------------------------

void inicia_modo_tef_impressora_fiscal() {
    // Without dial-up TEF the printer is not called and retorno_impressora_fiscal keeps its
    // previous value, so it says nothing about this request.
    if (!tef_discado()) {
        return;
    }
    const std::string um = "1";
    if (marca_bematech()) {
        // The result is only stored; unlike leaving the mode, entering it runs no status analysis
        // and shows no message here.
        retorno_impressora_fiscal = chama(bematech.Bematech_FI_IniciaModoTEF);
    } else if (marca_daruma()) {
        retorno_impressora_fiscal = chama(daruma.Daruma_TEF_TravarTeclado, um.c_str());
    } else if (marca_epson()) {
        retorno_impressora_fiscal = chama(epson.EPSON_Sys_Bloquear_Entradas, 1);
    }
}

void finaliza_modo_tef_impressora_fiscal() {
    // The try also covers reading the company row, so an exception from the database, the library
    // call or the analysis ends here.
    try {
        if (!tef_discado()) {
            return;
        }
        const std::string zero = "0";
        // The Ctrl key-up the TEF client needed on Windows has no counterpart here.
        if (marca_bematech()) {
            retorno_impressora_fiscal = chama(bematech.Bematech_FI_FinalizaModoTEF);
            // If this analysis fails, it sends the same library call once more through avisa_falha
            // or the NAK branch. That second call is not analysed, so there is no endless
            // repetition.
            analisa_retorno_bematech(QStringLiteral("Bematech_FI_FinalizaModoTEF"));
        } else if (marca_daruma()) {
            retorno_impressora_fiscal = chama(daruma.Daruma_TEF_TravarTeclado, zero.c_str());
            analisa_retorno_daruma(QStringLiteral("Daruma_TEF_TravarTeclado"));
        } else if (marca_epson()) {
            // Epson takes the switch as a number, 1 to block and 0 to release, while Daruma takes
            // it as the text "1" or "0".
            retorno_impressora_fiscal = chama(epson.EPSON_Sys_Bloquear_Entradas, 0);
            analisa_retorno_epson(QStringLiteral("EPSON_Sys_Bloquear_Entradas"));
        }
    } catch (...) {
        // Leaving TEF mode never stops the sale.
    }
}

int retorna_colunas_impressora_fiscal() {
    // The family test needs the brand test beside it, since it looks only at the model name. A
    // BEMATECH "MP-20 FI" gives 40, while any other Bematech model passes on to the final 48.
    if (marca_bematech() && bematech_familia_fi()) {
        return 40;
    }
    if (marca_epson()) {
        // Two models have one more column than the rest: "TM-T900F" gives 57, and any other Epson
        // model, an empty name included, gives 56.
        return modelo_impressora_fiscal == QLatin1String("TM-T800F") ||
                       modelo_impressora_fiscal == QLatin1String("TM-T900F")
                   ? 57
                   : 56;
    }
    // Shared by Bematech MFD models, Daruma and a brand that is none of the three, so text layout
    // has a usable width even with no printer configured.
    return 48;
}

}  // namespace zx::ecf
