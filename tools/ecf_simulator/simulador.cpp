#include "simulador.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace zx::ecf_sim {

namespace {

std::string pasta_simulador() {
    if (const char* p = std::getenv("ZX_ECF_SIM"); p && *p) {
        return p;
    }
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.local/share";
    } else {
        base = "/tmp";
    }
    return base + "/zentorix/ecf_simulador";
}

void cria_pasta(const std::string& pasta) {
    std::string parcial;
    for (std::size_t i = 0; i <= pasta.size(); ++i) {
        if (i == pasta.size() || (pasta[i] == '/' && i > 0)) {
            parcial = pasta.substr(0, i);
            ::mkdir(parcial.c_str(), 0755);
        }
    }
}

bool le_arquivo(const std::string& caminho, std::string& conteudo) {
    int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    conteudo.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        conteudo.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

Json le_json(const std::string& caminho) {
    std::string texto;
    Json j;
    if (!le_arquivo(caminho, texto) || !Json::le(texto, j) || j.tipo() != Json::Tipo::objeto) {
        return Json::objeto();
    }
    return j;
}

// What identifies one version of a file: anyone (a test, another process) may replace or
// rewrite it between two calls, and any such write changes one of these.
struct Assinatura {
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t tamanho = 0;
    std::int64_t mtime_ns = 0;

    bool operator==(const Assinatura&) const = default;
};

Assinatura assinatura(const std::string& caminho) {
    struct stat st {};
    Assinatura a;
    if (::stat(caminho.c_str(), &st) != 0) {
        return a;
    }
    a.existe = true;
    a.dispositivo = st.st_dev;
    a.inode = st.st_ino;
    a.tamanho = st.st_size;
    a.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return a;
}

// A JSON file parsed once per version.
struct JsonLido {
    Assinatura versao;
    bool lido = false;
    Json conteudo;

    const Json& atual(const std::string& caminho) {
        const Assinatura agora = assinatura(caminho);
        if (!lido || !(agora == versao)) {
            conteudo = le_json(caminho);
            versao = agora;
            lido = true;
        }
        return conteudo;
    }
};

// One state folder as this process last saw it. The printer's state is kept as the objects
// the commands work on, valid while estado.json and impressora.json are the versions it came
// from or was written as.
struct Pasta {
    JsonLido impressora, controle;
    bool estado_valido = false;
    Assinatura versao_estado, versao_impressora;
    Estado estado;
    // The journal's last line number, as of that version of the file.
    Assinatura versao_diario;
    std::int64_t ultimo_n = 0;
};

std::mutex& trava_pastas() {
    static std::mutex m;
    return m;
}

Pasta& pasta_em_memoria(const std::string& pasta) {
    static std::map<std::string, Pasta> pastas;
    return pastas[pasta];
}

bool escreve_tudo(int fd, const std::string& s) {
    std::size_t feito = 0;
    while (feito < s.size()) {
        ssize_t n = ::write(fd, s.data() + feito, s.size() - feito);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        feito += static_cast<std::size_t>(n);
    }
    return true;
}

// Whole or not at all: a temporary beside it, then put in its place. Durable: flushed, renamed
// over it and the folder flushed. Otherwise the two are swapped and the old one dropped: a
// rename over a file makes ext4 write the new one out at once, which costs as much as a flush.
bool grava_atomico(const std::string& pasta, const std::string& nome, const std::string& conteudo,
                   bool duravel) {
    std::string final_ = pasta + "/" + nome;
    std::string temp = final_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = escreve_tudo(fd, conteudo);
    if (ok && duravel) {
        ::fsync(fd);
    }
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!duravel &&
        ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, final_.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    if (::rename(temp.c_str(), final_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (duravel) {
        int dir = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

void anexa_linha(const std::string& caminho, const std::string& linha, bool duravel) {
    int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    escreve_tudo(fd, linha + "\n");
    if (duravel) {
        ::fsync(fd);
    }
    ::close(fd);
}

// The number of the journal's last line; 0 for a journal absent or empty, so numbering
// starts again at 1 when the file is removed.
std::int64_t ultimo_numero(const std::string& diario) {
    std::string texto;
    if (!le_arquivo(diario, texto)) {
        return 0;
    }
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) {
        texto.pop_back();
    }
    if (texto.empty()) {
        return 0;
    }
    const std::size_t fim = texto.rfind('\n');
    Json linha;
    if (Json::le(fim == std::string::npos ? texto : texto.substr(fim + 1), linha)) {
        if (const Json* n = linha.busca("n"); n && n->como_inteiro(-1) >= 0) {
            return n->como_inteiro(0);
        }
    }
    // A last line that does not read: count the lines.
    return static_cast<std::int64_t>(std::count(texto.begin(), texto.end(), '\n')) + 1;
}

// The status queries answer whatever the fault says about themselves only when named.
bool e_consulta_de_status(const std::string& funcao) {
    return funcao == "Bematech_FI_RetornoImpressora" || funcao == "Daruma_FI_RetornoImpressora" ||
           funcao == "EPSON_Obter_Estado_ImpressoraEX";
}

// The first fault for this function; its count goes down and a spent one leaves the file.
Json consome_falha(Json& controle, const std::string& funcao, bool& controle_mudou) {
    Json* falhas = controle.busca("falhas");
    if (!falhas || falhas->tipo() != Json::Tipo::lista) {
        return Json();
    }
    auto& lista = falhas->itens();
    for (auto it = lista.begin(); it != lista.end(); ++it) {
        const Json* f = it->busca("funcao");
        std::string alvo = f ? f->como_texto() : std::string();
        if (alvo != funcao && !(alvo == "*" && !e_consulta_de_status(funcao))) {
            continue;
        }
        Json falha = *it;
        const Json* v = it->busca("vezes");
        std::int64_t vezes = v ? v->como_inteiro(1) : 1;
        controle_mudou = true;
        if (vezes <= 1) {
            lista.erase(it);
        } else {
            (*it)["vezes"] = Json::inteiro(vezes - 1);
        }
        return falha;
    }
    return Json();
}

const Json* membro(const Json& j, const char* chave) {
    const Json* m = j.busca(chave);
    return m && !m->nulo() ? m : nullptr;
}

std::string utf8(const std::string& win1252) {
    return win1252_para_utf8(win1252);
}

}  // namespace

bool le_valor(const char* texto, int implicitas, int casas, std::int64_t& saida) {
    if (!texto) {
        return false;
    }
    std::string t = apara(texto);
    if (t.empty()) {
        return false;
    }
    if (t.find_first_of(",.") != std::string::npos) {
        return le_decimal(t, casas, saida);
    }
    std::int64_t v = 0;
    if (!le_decimal(t, 0, v)) {
        return false;
    }
    // v carries `implicitas` decimals; bring it to `casas`.
    for (int k = implicitas; k < casas; ++k) {
        v *= 10;
    }
    for (int k = casas; k < implicitas; ++k) {
        v = (v + (v >= 0 ? 5 : -5)) / 10;
    }
    saida = v;
    return true;
}

bool le_valor_casas(const char* texto, int casas_texto, int casas, std::int64_t& saida) {
    if (casas_texto < 0 || casas_texto > 6) {
        return false;
    }
    return le_valor(texto, casas_texto, casas, saida);
}

std::string zeros(std::int64_t valor, std::size_t largura) {
    std::string d = std::to_string(valor < 0 ? -valor : valor);
    if (d.size() > largura) {
        return d.substr(d.size() - largura);
    }
    return std::string(largura - d.size(), '0') + d;
}

std::string campo(const std::string& texto, std::size_t largura) {
    if (texto.size() >= largura) {
        return texto.substr(0, largura);
    }
    return texto + std::string(largura - texto.size(), ' ');
}

bool le_data(const std::string& entrada, std::string& iso) {
    std::string t = apara(entrada);
    std::string d;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            d += c;
        } else if (c != '/' && c != '-' && c != '.') {
            return false;
        }
    }
    if (d.size() != 6 && d.size() != 8) {
        return false;
    }
    int dia = std::stoi(d.substr(0, 2));
    int mes = std::stoi(d.substr(2, 2));
    int ano = std::stoi(d.substr(4));
    if (d.size() == 6) {
        ano += ano > 69 ? 1900 : 2000;
    }
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12) {
        return false;
    }
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", ano, mes, dia);
    iso = b;
    return true;
}

Chamada::Chamada(const char* biblioteca, const char* funcao, Protocolo protocolo)
    : biblioteca_(biblioteca), funcao_(funcao), protocolo_(protocolo) {}

Chamada& Chamada::texto(const char* t) {
    args_.anexa(t ? Json::texto(utf8(t)) : Json());
    return *this;
}

Chamada& Chamada::inteiro(int v) {
    args_.anexa(Json::inteiro(v));
    return *this;
}

Chamada& Chamada::buffer(char* b) {
    Buffer buf;
    buf.destino = b;
    buf.tamanho = b ? std::strlen(b) : 0;
    Json a = Json::objeto();
    a["tamanho"] = b ? Json::inteiro(static_cast<std::int64_t>(buf.tamanho)) : Json();
    args_.anexa(std::move(a));
    buffers_.push_back(buf);
    return *this;
}

Chamada& Chamada::saida(int* p) {
    Saida s;
    s.destino = p;
    s.valor = p ? *p : 0;
    s.argumento = args_.itens().size();
    args_.anexa(Json::objeto());
    saidas_.push_back(s);
    return *this;
}

Chamada& Chamada::consulta() {
    consulta_ = true;
    return *this;
}

void Chamada::responde(std::size_t i, const std::string& texto) {
    if (i < buffers_.size()) {
        buffers_[i].respondido = true;
        buffers_[i].texto = texto;
    }
}

std::size_t Chamada::tamanho(std::size_t i) const {
    return i < buffers_.size() ? buffers_[i].tamanho : 0;
}

void Chamada::define_saida(std::size_t i, int valor) {
    if (i < saidas_.size()) {
        saidas_[i].valor = valor;
        saidas_[i].definido = true;
    }
}

namespace {

struct Mapeado {
    int retorno;
    int st1, st2;
};

Mapeado bd(Falha f, Protocolo p) {
    switch (f) {
        case Falha::nenhuma:
            return {1, 0, 0};
        case Falha::cupom_aberto:
            return {1, 2, 0};
        case Falha::nao_executado:
            return {1, 0, 1};
        case Falha::reducao_pendente:
            return {1, 0, 1};
        case Falha::cancelamento_negado:
            return {1, 0, 4};
        case Falha::aliquota_nao_programada:
            return {1, 0, 16};
        case Falha::aliquotas_lotadas:
            return {1, 0, 8};
        case Falha::comando_inexistente:
            return {1, 4, 0};
        case Falha::parametro_invalido:
            return {-2, 0, 0};
        case Falha::nao_mfd:
            return p == Protocolo::daruma ? Mapeado{-11, 0, 0} : Mapeado{1, 4, 0};
        case Falha::banco_invalido:
            return p == Protocolo::bematech ? Mapeado{-7, 0, 0} : Mapeado{-2, 0, 0};
        case Falha::forma_nao_programada:
            return p == Protocolo::daruma ? Mapeado{-24, 0, 0} : Mapeado{1, 0, 1};
        case Falha::porta_fechada:
            return {0, 0, 0};
    }
    return {1, 0, 0};
}

const char* mensagem_epson(Falha f) {
    switch (f) {
        case Falha::nenhuma:
            return "";
        case Falha::cupom_aberto:
            return "Cupom fiscal aberto";
        case Falha::nao_executado:
            return "Comando não permitido no estado atual";
        case Falha::reducao_pendente:
            return "Redução Z pendente";
        case Falha::cancelamento_negado:
            return "Cancelamento não permitido";
        case Falha::aliquota_nao_programada:
            return "Alíquota não programada";
        case Falha::aliquotas_lotadas:
            return "Tabela de alíquotas cheia";
        case Falha::comando_inexistente:
            return "Comando inexistente";
        case Falha::parametro_invalido:
            return "Parâmetro inválido";
        case Falha::nao_mfd:
            return "Comando inexistente";
        case Falha::banco_invalido:
            return "Banco não cadastrado";
        case Falha::forma_nao_programada:
            return "Forma de pagamento não programada";
        case Falha::porta_fechada:
            return "Impressora Offline";
    }
    return "";
}

}  // namespace

int Chamada::resultado(Falha f, Impressora& imp) const {
    switch (protocolo_) {
        case Protocolo::bematech:
        case Protocolo::daruma: {
            Mapeado m = bd(f, protocolo_);
            if (!consulta_) {
                imp.estado().status = {6, m.st1, m.st2};
            }
            return m.retorno;
        }
        case Protocolo::epson:
            if (!consulta_) {
                atualiza_estado_epson(f, imp);
            }
            return f == Falha::nenhuma              ? 0
                   : f == Falha::parametro_invalido ? kEpsonParametro
                                                    : kEpsonErro;
        case Protocolo::dp20:
            switch (f) {
                case Falha::nenhuma:
                    return 1;
                case Falha::porta_fechada:
                    return 0;
                case Falha::banco_invalido:
                    return -3;
                default:
                    return -2;
            }
    }
    return 0;
}

// The Epson state fields as the printer's documents leave them ("0"/"1" characters).
void Chamada::atualiza_estado_epson(Falha f, Impressora& imp) const {
    Estado& e = imp.estado();
    EstadoEpson& ep = e.epson;
    ep.retorno_estado = 0;
    ep.impressora = "0000000000000000";
    std::string fiscal = "1100000000000000";
    if (e.dia.aberto) {
        fiscal[8] = '1';
    }
    std::string doc = "0000";
    if (e.documento) {
        const std::string& t = e.documento->tipo;
        doc = t == "cupom"       ? "0001"
              : t == "relatorio" ? "0100"
              : t == "vinculado" ? "0010"
                                 : "1000";
    }
    fiscal.replace(12, 4, doc);
    ep.fiscal = fiscal;
    if (f == Falha::nenhuma) {
        ep.codigo = "0000";
        ep.mensagem.clear();
    } else {
        ep.codigo = zeros(static_cast<int>(f) + 0x100, 4);
        ep.mensagem = mensagem_epson(f);
    }
}

// Writes the replies and out integers into the caller's memory; the texts written.
Json Chamada::entrega_respostas(const Json& falha) {
    // Injected replies take the place of the real ones; nothing goes beyond a buffer's size.
    if (falha.tipo() == Json::Tipo::objeto) {
        std::vector<std::string> injetadas;
        if (const Json* r = membro(falha, "respostas")) {
            for (const auto& t : r->itens()) {
                injetadas.push_back(t.como_texto());
            }
        } else if (const Json* r1 = membro(falha, "resposta")) {
            injetadas.push_back(r1->como_texto());
        }
        for (std::size_t i = 0; i < injetadas.size() && i < buffers_.size(); ++i) {
            buffers_[i].respondido = true;
            buffers_[i].texto = utf8_para_win1252(injetadas[i]);
        }
    }
    Json respostas = Json::lista();
    for (auto& b : buffers_) {
        if (!b.respondido || !b.destino) {
            continue;
        }
        std::string escrito = b.texto.substr(0, b.tamanho);
        std::memcpy(b.destino, escrito.data(), escrito.size());
        respostas.anexa(Json::texto(utf8(escrito)));
    }
    for (auto& s : saidas_) {
        if (s.definido && s.destino) {
            *s.destino = s.valor;
        }
        Json o = Json::objeto();
        o["saida"] = s.destino ? Json::inteiro(*s.destino) : Json();
        args_.itens()[s.argumento] = std::move(o);
    }
    return respostas;
}

Json Chamada::linha_diario(std::int64_t n, int retorno, bool excecao, bool tem_falha,
                           const Estado& estado, Json respostas) const {
    Json linha = Json::objeto();
    linha["n"] = Json::inteiro(n);
    linha["biblioteca"] = Json::texto(biblioteca_);
    linha["funcao"] = Json::texto(funcao_);
    linha["args"] = args_;
    linha["retorno"] = excecao ? Json() : Json::inteiro(retorno);
    if (protocolo_ == Protocolo::epson) {
        Json e = Json::objeto();
        e["retorno"] = Json::inteiro(estado.epson.retorno_estado);
        e["impressora"] = Json::texto(estado.epson.impressora);
        e["fiscal"] = Json::texto(estado.epson.fiscal);
        e["codigo"] = Json::texto(estado.epson.codigo);
        e["mensagem"] = Json::texto(estado.epson.mensagem);
        linha["estado"] = std::move(e);
    } else if (protocolo_ != Protocolo::dp20) {
        linha["ack"] = Json::inteiro(estado.status.ack);
        linha["st1"] = Json::inteiro(estado.status.st1);
        linha["st2"] = Json::inteiro(estado.status.st2);
    }
    linha["respostas"] = std::move(respostas);
    if (tem_falha) {
        linha["falha_injetada"] = Json::booleano(true);
    }
    if (excecao) {
        linha["excecao"] = Json::booleano(true);
    }
    for (const auto& [k, v] : extra_.membros()) {
        linha[k] = v;
    }
    return linha;
}

int Chamada::executa(const std::function<Falha(Impressora&)>& comando) {
    const std::string pasta = pasta_simulador();
    cria_pasta(pasta);
    std::lock_guard trava(trava_pastas());
    Pasta& memoria = pasta_em_memoria(pasta);
    const Json& config = memoria.impressora.atual(pasta + "/impressora.json");
    Json controle = memoria.controle.atual(pasta + "/controle.json");
    const Json* d = membro(controle, "duravel");
    const bool duravel = d ? d->como_booleano(true) : true;
    Relogio relogio = Relogio::agora();
    if (const Json* r = membro(controle, "relogio")) {
        Relogio::de_iso(r->como_texto(), relogio);
    }

    const std::string arquivo_estado = pasta + "/estado.json";
    const Assinatura versao_estado = assinatura(arquivo_estado);
    if (!memoria.estado_valido || !(versao_estado == memoria.versao_estado) ||
        !(memoria.impressora.versao == memoria.versao_impressora)) {
        memoria.estado = Estado::de_json(le_json(arquivo_estado), config);
    }
    // Valid again only once written back whole.
    memoria.estado_valido = false;
    Estado& estado = memoria.estado;
    const std::string diario = pasta + "/diario.jsonl";
    const Assinatura versao_diario = assinatura(diario);
    if (!(versao_diario == memoria.versao_diario)) {
        memoria.ultimo_n = ultimo_numero(diario);
    }
    const std::int64_t n = memoria.ultimo_n + 1;

    bool controle_mudou = false;
    const Json falha = consome_falha(controle, funcao_, controle_mudou);
    if (controle_mudou) {
        memoria.controle.lido = false;
        if (grava_atomico(pasta, "controle.json", controle.escreve() + "\n", duravel)) {
            memoria.controle.conteudo = controle;
            memoria.controle.versao = assinatura(pasta + "/controle.json");
            memoria.controle.lido = true;
        }
    }
    const bool tem_falha = falha.tipo() == Json::Tipo::objeto;
    auto falha_int = [&](const char* chave, int& destino) {
        if (!tem_falha) {
            return false;
        }
        const Json* m = membro(falha, chave);
        if (!m) {
            return false;
        }
        destino = static_cast<int>(m->como_inteiro(destino));
        return true;
    };
    auto falha_texto = [&](const char* chave, std::string& destino) {
        if (!tem_falha) {
            return false;
        }
        const Json* m = membro(falha, chave);
        if (!m) {
            return false;
        }
        destino = m->como_texto();
        return true;
    };
    const bool sem_resposta = tem_falha && membro(falha, "sem_resposta") &&
                              membro(falha, "sem_resposta")->como_booleano(false);
    // Only the Epson line print throws, as its library is known to.
    const bool excecao = tem_falha && funcao_ == "EPSON_NaoFiscal_Imprimir_LinhaEX" &&
                         membro(falha, "excecao") && membro(falha, "excecao")->como_booleano(false);

    const bool epson = protocolo_ == Protocolo::epson;
    const int sucesso = epson ? 0 : 1;
    int retorno_injetado = sucesso;
    const bool tem_retorno = falha_int("retorno", retorno_injetado);
    StatusBd status_injetado = estado.status;
    if (!consulta_) {
        status_injetado = StatusBd{};
    }
    const bool tem_ack = falha_int("ack", status_injetado.ack);
    const bool tem_st1 = falha_int("st1", status_injetado.st1);
    const bool tem_st2 = falha_int("st2", status_injetado.st2);
    const bool tem_status = tem_ack || tem_st1 || tem_st2;

    // A fault the caller takes as a failure stops the command, as on the real printer.
    bool impede = sem_resposta || excecao || (tem_retorno && retorno_injetado != sucesso);
    if (!epson && protocolo_ != Protocolo::dp20 && tem_status && !consulta_) {
        impede = impede || status_injetado.ack == 21 || (status_injetado.st1 & ~64) != 0 ||
                 status_injetado.st2 != 0;
    }

    Impressora imp(protocolo_, config, estado, relogio);
    int retorno = sucesso;
    if (consulta_) {
        // A status query reports the fault's status in place of the held one, this once.
        const StatusBd guardado = estado.status;
        const EstadoEpson guardado_epson = estado.epson;
        if (tem_status) {
            estado.status = status_injetado;
        }
        falha_int("epson_retorno_estado", estado.epson.retorno_estado);
        falha_texto("epson_estado_impressora", estado.epson.impressora);
        falha_texto("epson_estado_fiscal", estado.epson.fiscal);
        falha_texto("epson_codigo", estado.epson.codigo);
        falha_texto("epson_mensagem", estado.epson.mensagem);
        if (!sem_resposta) {
            comando(imp);
        }
        estado.status = guardado;
        estado.epson = guardado_epson;
        retorno = sem_resposta        ? (epson ? kEpsonSemComunicacao : 0)
                  : retorno_definido_ ? retorno_consulta_
                                      : sucesso;
        if (tem_retorno) {
            retorno = retorno_injetado;
        }
    } else if (impede) {
        if (sem_resposta) {
            retorno = epson ? kEpsonSemComunicacao : 0;
        } else {
            retorno = retorno_injetado;
        }
        if (epson) {
            EstadoEpson& ep = estado.epson;
            ep.retorno_estado = 0;
            ep.impressora = sem_resposta ? "1000000000000000" : ep.impressora;
            ep.codigo = zeros(retorno, 4);
            ep.mensagem.clear();
        } else if (protocolo_ != Protocolo::dp20) {
            estado.status = tem_status ? status_injetado : StatusBd{};
        }
    } else {
        Falha f = comando(imp);
        retorno = resultado(f, imp);
        if (tem_retorno) {
            retorno = retorno_injetado;
        }
        // Injected bits join those the command itself left (paper near its end on a refusal).
        if (tem_status && protocolo_ != Protocolo::dp20 && !epson) {
            if (tem_ack) {
                estado.status.ack = status_injetado.ack;
            }
            estado.status.st1 |= status_injetado.st1;
            estado.status.st2 |= status_injetado.st2;
        }
    }
    if (epson && !consulta_) {
        falha_int("epson_retorno_estado", estado.epson.retorno_estado);
        falha_texto("epson_estado_impressora", estado.epson.impressora);
        falha_texto("epson_estado_fiscal", estado.epson.fiscal);
        falha_texto("epson_codigo", estado.epson.codigo);
        falha_texto("epson_mensagem", estado.epson.mensagem);
    }
    if (imp.reducao_automatica()) {
        extra_["reducao_automatica"] = *imp.reducao_automatica();
    }

    Json respostas = entrega_respostas(falha);

    const Json linha = linha_diario(n, retorno, excecao, tem_falha, estado, std::move(respostas));
    anexa_linha(diario, linha.escreve(), duravel);
    memoria.versao_diario = assinatura(diario);
    memoria.ultimo_n = n;
    // A status query leaves the printer as it was: the file already holds it.
    if (consulta_ && versao_estado.existe) {
        memoria.estado_valido = true;
    } else if (grava_atomico(pasta, "estado.json", estado.para_json().escreve() + "\n", duravel)) {
        memoria.versao_estado = assinatura(arquivo_estado);
        memoria.versao_impressora = memoria.impressora.versao;
        memoria.estado_valido = true;
    }

    if (const Json* m = membro(controle, "morre_apos_comando"); m && m->como_inteiro(-1) == n) {
        controle.remove("morre_apos_comando");
        grava_atomico(pasta, "controle.json", controle.escreve() + "\n", true);
        ::kill(::getpid(), SIGKILL);
    }
    if (excecao) {
        throw std::runtime_error("falha injetada em " + funcao_);
    }
    return retorno;
}

}  // namespace zx::ecf_sim
