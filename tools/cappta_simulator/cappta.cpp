// The Cappta client as a test peer: a client per handle, the dialogue of each payment or
// administrative operation played from the script the test wrote in the state folder, every
// call journaled and every transaction's fate kept in a ledger. See README.md.

#include "json.h"
#include "pos/tef/cappta/entradas_cappta.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#define ZX_CAPPTA_EXPORTA __attribute__((visibility("default")))
#define ZX_CAPPTA_DECLARA(nome, parametros) extern "C" ZX_CAPPTA_EXPORTA int nome parametros;
ZX_CAPPTA_ENTRADAS(ZX_CAPPTA_DECLARA)
#undef ZX_CAPPTA_DECLARA

using zx::ecf_sim::Json;

namespace {

constexpr const char* kSemOperacao =
    "Antes de iterar, é necessário iniciar um pagamento ou uma operação administrativa";
constexpr int kFalha = 1;

std::string pasta_simulador() {
    if (const char* p = std::getenv("ZX_CAPPTA_SIM"); p && *p) {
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
    return base + "/zentorix/cappta_simulador";
}

void cria_pasta(const std::string& pasta) {
    for (std::size_t i = 1; i <= pasta.size(); ++i) {
        if (i == pasta.size() || pasta[i] == '/') {
            ::mkdir(pasta.substr(0, i).c_str(), 0755);
        }
    }
}

std::string caminho(const char* nome) {
    const std::string pasta = pasta_simulador();
    cria_pasta(pasta);
    return pasta + "/" + nome;
}

std::string le_arquivo(const std::string& caminho_arquivo) {
    std::ifstream f(caminho_arquivo, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

Json le_json(const char* nome) {
    Json j;
    if (!Json::le(le_arquivo(caminho(nome)), j) || j.tipo() != Json::Tipo::objeto) {
        j = Json::objeto();
    }
    return j;
}

void grava_json(const char* nome, const Json& j) {
    const std::string final_ = caminho(nome);
    const std::string temporario = final_ + ".tmp";
    {
        std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
        f << j.escreve();
    }
    std::rename(temporario.c_str(), final_.c_str());
}

void anexa_linha(const char* nome, const Json& j) {
    std::ofstream f(caminho(nome), std::ios::binary | std::ios::app);
    f << j.escreve() << '\n';
}

std::vector<Json> le_linhas(const char* nome) {
    std::vector<Json> linhas;
    std::istringstream s(le_arquivo(caminho(nome)));
    for (std::string linha; std::getline(s, linha);) {
        Json j;
        if (Json::le(linha, j)) {
            linhas.push_back(std::move(j));
        }
    }
    return linhas;
}

std::string texto(const char* t) {
    return t ? std::string(t) : std::string();
}

// The script: consumed front first, the rest written back.
Json tira_do_roteiro(const char* lista) {
    Json roteiro = le_json("roteiro.json");
    Json* itens = roteiro.busca(lista);
    if (!itens || itens->tipo() != Json::Tipo::lista || itens->itens().empty()) {
        return {};
    }
    Json primeiro = itens->itens().front();
    itens->itens().erase(itens->itens().begin());
    grava_json("roteiro.json", roteiro);
    return primeiro;
}

// An error the script asks the next call of `funcao` to raise; empty when none.
std::string erro_do_roteiro(const char* funcao) {
    Json roteiro = le_json("roteiro.json");
    Json* erros = roteiro.busca("erros");
    if (!erros || erros->tipo() != Json::Tipo::lista) {
        return {};
    }
    auto& lista = erros->itens();
    for (auto it = lista.begin(); it != lista.end(); ++it) {
        const Json* f = it->busca("funcao");
        if (f && f->como_texto() == funcao) {
            std::string mensagem = it->busca("mensagem") ? it->busca("mensagem")->como_texto() : "";
            lista.erase(it);
            grava_json("roteiro.json", roteiro);
            return mensagem.empty() ? std::string("Erro simulado em ") + funcao : mensagem;
        }
    }
    return {};
}

std::string controle_do_comprovante(const std::string& comprovante) {
    const std::string marca = "CONTROLE= ";
    const auto p = comprovante.find(marca);
    if (p == std::string::npos) {
        return {};
    }
    const auto inicio = p + marca.size();
    const auto fim = comprovante.find_first_of("\r\n", inicio);
    return comprovante.substr(inicio, fim == std::string::npos ? fim : fim - inicio);
}

// The ledger's last word on a transaction.
struct Transacao {
    bool existe = false;
    std::string situacao;  // aprovada, confirmada, desfeita, cancelada
    Json aprovacao;
};

Transacao transacao_do_razao(const std::string& controle) {
    Transacao t;
    for (const Json& l : le_linhas("razao.jsonl")) {
        const Json* c = l.busca("controle");
        if (!c || c->como_texto() != controle) {
            continue;
        }
        const std::string evento = l.busca("evento") ? l.busca("evento")->como_texto() : "";
        if (evento == "aprovada") {
            t.existe = true;
            t.aprovacao = l;
            t.situacao = evento;
        } else if (evento == "confirmada" || evento == "desfeita" || evento == "cancelada") {
            t.situacao = evento;
        }
    }
    return t;
}

std::string proximo_controle() {
    int aprovadas = 0;
    for (const Json& l : le_linhas("razao.jsonl")) {
        if (l.busca("evento") && l.busca("evento")->como_texto() == "aprovada") {
            ++aprovadas;
        }
    }
    return std::to_string(100001 + aprovadas);
}

Json iteracao(const char* tipo) {
    Json j = Json::objeto();
    j["tipo"] = Json::texto(tipo);
    return j;
}

Json recusa(const std::string& motivo) {
    Json j = iteracao("recusada");
    j["motivo"] = Json::texto(motivo);
    return j;
}

Json comprovantes(const std::string& titulo, const std::string& controle,
                  const std::string& valor) {
    Json j = iteracao("aprovada");
    const std::string corpo = "VALOR: " + valor + "\r\nCONTROLE= " + controle + "\r\n";
    j["cliente"] = Json::texto(titulo + "\r\nVIA CLIENTE\r\n" + corpo);
    j["loja"] = Json::texto(titulo + "\r\nVIA LOJA\r\n" + corpo);
    j["reduzido"] = Json::texto(titulo + " " + controle);
    return j;
}

std::string valor_texto(double valor) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", valor);
    return b;
}

enum class Operacao { nenhuma, debito, credito, reimpressao, cancelamento };

const char* nome_operacao(Operacao o) {
    switch (o) {
        case Operacao::debito:
            return "debito";
        case Operacao::credito:
            return "credito";
        case Operacao::reimpressao:
            return "reimpressao";
        case Operacao::cancelamento:
            return "cancelamento";
        default:
            return "";
    }
}

struct Cliente {
    bool autenticado = false;
    bool configurado = false;
    std::string erro;

    Operacao operacao = Operacao::nenhuma;
    double valor = 0;
    int parcelas = 0;
    int tipo_parcelamento = 0;
    std::string controle_operacao;  // reprint and cancel: the transaction they are about
    std::string senha;              // cancel: the administrative password given
    std::deque<Json> iteracoes;
    // Payments approved in this client and not yet confirmed or undone.
    std::vector<std::string> abertas;
    // A payment started whose dialogue has not reached its end.
    bool pagamento_em_curso = false;

    // What the last iteration handed back.
    std::string pergunta, cabecalho, motivo, cliente, loja, reduzido;
    std::vector<std::string> textos_itens;
    std::vector<ZxCapptaItemLista> itens;
};

std::mutex& trava() {
    static std::mutex m;
    return m;
}

std::string& erro_criacao() {
    static std::string e;
    return e;
}

int numero_chamada() {
    return static_cast<int>(le_linhas("chamadas.jsonl").size()) + 1;
}

// One journal line per call, written before the call returns.
class Registro {
public:
    Registro(Cliente* c, const char* funcao) : c_(c), linha_(Json::objeto()) {
        linha_["n"] = Json::inteiro(numero_chamada());
        linha_["funcao"] = Json::texto(funcao);
        linha_["args"] = Json::lista();
    }
    Registro& arg(Json v) {
        linha_["args"].anexa(std::move(v));
        return *this;
    }
    Json& linha() { return linha_; }
    int ok() { return fim(0, {}); }
    int falha(const std::string& mensagem) { return fim(kFalha, mensagem); }

private:
    int fim(int retorno, const std::string& mensagem) {
        linha_["retorno"] = Json::inteiro(retorno);
        if (retorno != 0) {
            linha_["erro"] = Json::texto(mensagem);
        }
        if (c_) {
            c_->erro = mensagem;
        } else {
            erro_criacao() = mensagem;
        }
        anexa_linha("chamadas.jsonl", linha_);
        return retorno;
    }
    Cliente* c_;
    Json linha_;
};

void razao(const char* evento, const std::string& controle, Json extra = Json::objeto()) {
    Json l = Json::objeto();
    l["evento"] = Json::texto(evento);
    l["controle"] = Json::texto(controle);
    for (const auto& [chave, valor] : extra.membros()) {
        l[chave] = valor;
    }
    anexa_linha("razao.jsonl", l);
}

// The dialogue of a new operation: the script's next one, or what the operation does unscripted.
std::deque<Json> dialogo(Cliente& c) {
    Json roteirizada = tira_do_roteiro("operacoes");
    std::deque<Json> iteracoes;
    if (const Json* lista = roteirizada.busca("iteracoes"); lista) {
        for (const Json& i : lista->itens()) {
            iteracoes.push_back(i);
        }
        return iteracoes;
    }
    iteracoes.push_back(iteracao("aguardando"));
    if (c.operacao == Operacao::debito || c.operacao == Operacao::credito) {
        iteracoes.push_back(
            comprovantes("COMPROVANTE DE PAGAMENTO", proximo_controle(), valor_texto(c.valor)));
        return iteracoes;
    }
    const Transacao t = transacao_do_razao(c.controle_operacao);
    if (!t.existe || t.situacao == "desfeita" || t.situacao == "cancelada") {
        iteracoes.push_back(recusa("Transação não encontrada."));
        return iteracoes;
    }
    if (c.operacao == Operacao::reimpressao) {
        Json a = iteracao("aprovada");
        a["cliente"] = *t.aprovacao.busca("comprovante_cliente");
        a["loja"] = *t.aprovacao.busca("comprovante_loja");
        iteracoes.push_back(a);
        return iteracoes;
    }
    const Json roteiro = le_json("roteiro.json");
    if (const Json* senha = roteiro.busca("senha_administrativa");
        senha && senha->como_texto() != c.senha) {
        iteracoes.push_back(recusa("Senha administrativa inválida."));
        return iteracoes;
    }
    iteracoes.push_back(
        comprovantes("COMPROVANTE DE CANCELAMENTO", c.controle_operacao,
                     valor_texto(t.aprovacao.busca("valor")
                                     ? std::atof(t.aprovacao.busca("valor")->escreve().c_str())
                                     : 0.0)));
    return iteracoes;
}

int inicia(Cliente& c, Registro& r, Operacao o) {
    if (const std::string e = erro_do_roteiro(r.linha()["funcao"].como_texto().c_str());
        !e.empty()) {
        return r.falha(e);
    }
    if (!c.autenticado) {
        return r.falha(
            "Não autorizado. Por favor, realize a autenticação para utilizar o "
            "CapptaGpPlus.");
    }
    c.operacao = o;
    c.iteracoes = dialogo(c);
    c.pagamento_em_curso = o == Operacao::debito || o == Operacao::credito;
    return r.ok();
}

void encerra_operacao(Cliente& c) {
    c.operacao = Operacao::nenhuma;
    c.iteracoes.clear();
    c.pagamento_em_curso = false;
}

void aprova(Cliente& c, const Json& it) {
    std::string controle = controle_do_comprovante(c.cliente);
    if (controle.empty()) {
        controle = controle_do_comprovante(c.loja);
    }
    if (const Json* dado = it.busca("controle"); dado) {
        controle = dado->como_texto();
    }
    Json extra = Json::objeto();
    extra["operacao"] = Json::texto(nome_operacao(c.operacao));
    switch (c.operacao) {
        case Operacao::debito:
        case Operacao::credito:
            extra["valor"] = Json::numero_texto(valor_texto(c.valor));
            if (c.operacao == Operacao::credito) {
                extra["parcelas"] = Json::inteiro(c.parcelas);
                extra["tipo_parcelamento"] = Json::inteiro(c.tipo_parcelamento);
            }
            extra["comprovante_cliente"] = Json::texto(c.cliente);
            extra["comprovante_loja"] = Json::texto(c.loja);
            razao("aprovada", controle, extra);
            c.abertas.push_back(controle);
            c.pagamento_em_curso = false;
            break;
        case Operacao::reimpressao:
            razao("reimpressa", c.controle_operacao, extra);
            break;
        case Operacao::cancelamento:
            razao("cancelada", c.controle_operacao, extra);
            break;
        default:
            break;
    }
}

// Ends the payments of this client the way `evento` says.
void encerra_abertas(Cliente& c, const char* evento) {
    for (const std::string& controle : c.abertas) {
        razao(evento, controle);
    }
    c.abertas.clear();
}

}  // namespace

extern "C" {

int Cappta_CriaCliente(void** cliente) {
    std::lock_guard t(trava());
    Registro r(nullptr, __func__);
    if (!cliente) {
        return r.falha("Parâmetro inválido.");
    }
    *cliente = nullptr;
    if (const std::string e = erro_do_roteiro(__func__); !e.empty()) {
        return r.falha(e);
    }
    *cliente = new Cliente;
    return r.ok();
}

int Cappta_LiberaCliente(void* cliente) {
    std::lock_guard t(trava());
    Registro r(nullptr, __func__);
    delete static_cast<Cliente*>(cliente);
    return r.ok();
}

int Cappta_CancelaPagamento(void* cliente, const char* senha_administrativa,
                            const char* numero_controle) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    r.arg(Json::texto(texto(senha_administrativa))).arg(Json::texto(texto(numero_controle)));
    if (!c) {
        return r.falha("Cliente inválido.");
    }
    c->controle_operacao = texto(numero_controle);
    c->senha = texto(senha_administrativa);
    return inicia(*c, r, Operacao::cancelamento);
}

int Cappta_PagamentoDebito(void* cliente, double valor) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    r.arg(Json::numero_texto(valor_texto(valor)));
    if (!c) {
        return r.falha("Cliente inválido.");
    }
    c->valor = valor;
    c->controle_operacao.clear();
    c->parcelas = 0;
    c->tipo_parcelamento = 0;
    return inicia(*c, r, Operacao::debito);
}

int Cappta_PagamentoCredito(void* cliente, double valor, const ZxCapptaDetalhesCredito* detalhes) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    r.arg(Json::numero_texto(valor_texto(valor)));
    Json d = Json::objeto();
    if (detalhes) {
        d["quantidade_parcelas"] = Json::inteiro(detalhes->quantidade_parcelas);
        d["transacao_parcelada"] = Json::booleano(detalhes->transacao_parcelada != 0);
        d["tipo_parcelamento"] = Json::inteiro(detalhes->tipo_parcelamento);
    }
    r.arg(d);
    if (!c || !detalhes) {
        return r.falha("Parâmetro inválido.");
    }
    c->valor = valor;
    c->controle_operacao.clear();
    c->parcelas = detalhes->quantidade_parcelas;
    c->tipo_parcelamento = detalhes->tipo_parcelamento;
    return inicia(*c, r, Operacao::credito);
}

int Cappta_Reimprime(void* cliente, const char* numero_controle, int tipo) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    r.arg(Json::texto(texto(numero_controle))).arg(Json::inteiro(tipo));
    if (!c) {
        return r.falha("Cliente inválido.");
    }
    c->controle_operacao = texto(numero_controle);
    return inicia(*c, r, Operacao::reimpressao);
}

int Cappta_ConfirmaPagamentos(void* cliente) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    if (!c) {
        return r.falha("Cliente inválido.");
    }
    if (const std::string e = erro_do_roteiro(__func__); !e.empty()) {
        return r.falha(e);
    }
    encerra_abertas(*c, "confirmada");
    return r.ok();
}

int Cappta_DesfazPagamentos(void* cliente) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    if (!c) {
        return r.falha("Cliente inválido.");
    }
    if (const std::string e = erro_do_roteiro(__func__); !e.empty()) {
        return r.falha(e);
    }
    encerra_abertas(*c, "desfeita");
    if (c->pagamento_em_curso) {
        // Interrupted before its end: nothing was charged, the dialogue is dropped.
        Json extra = Json::objeto();
        extra["operacao"] = Json::texto(nome_operacao(c->operacao));
        extra["valor"] = Json::numero_texto(valor_texto(c->valor));
        razao("interrompida", "", extra);
        encerra_operacao(*c);
    }
    return r.ok();
}

int Cappta_RespondeIteracao(void* cliente, const char* resposta, int acao) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    r.arg(Json::texto(texto(resposta))).arg(Json::inteiro(acao));
    if (!c) {
        return r.falha("Cliente inválido.");
    }
    if (c->operacao == Operacao::nenhuma) {
        return r.falha(kSemOperacao);
    }
    if (const std::string e = erro_do_roteiro(__func__); !e.empty()) {
        return r.falha(e);
    }
    return r.ok();
}

int Cappta_Autentica(void* cliente, const char* cnpj, int pdv, const char* chave, int* codigo) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    r.arg(Json::texto(texto(cnpj))).arg(Json::inteiro(pdv)).arg(Json::texto(texto(chave)));
    if (!c || !codigo) {
        return r.falha("Parâmetro inválido.");
    }
    if (const std::string e = erro_do_roteiro(__func__); !e.empty()) {
        return r.falha(e);
    }
    const Json proximo = tira_do_roteiro("autenticacao");
    *codigo = static_cast<int>(proximo.como_inteiro(0));
    c->autenticado = *codigo == 0;
    r.linha()["codigo"] = Json::inteiro(*codigo);
    return r.ok();
}

int Cappta_ProximaIteracao(void* cliente, ZxCapptaIteracao* it) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    if (!c || !it) {
        return r.falha("Parâmetro inválido.");
    }
    if (c->operacao == Operacao::nenhuma || c->iteracoes.empty()) {
        encerra_operacao(*c);
        return r.falha(kSemOperacao);
    }
    const Json proxima = c->iteracoes.front();
    c->iteracoes.pop_front();
    const std::string tipo = proxima.busca("tipo") ? proxima.busca("tipo")->como_texto() : "";
    r.linha()["tipo"] = Json::texto(tipo);
    if (tipo == "erro") {
        const Json* m = proxima.busca("mensagem");
        return r.falha(m ? m->como_texto() : "Erro de comunicação com o CapptaGpPlus.");
    }
    const auto campo = [&proxima](const char* nome) {
        const Json* v = proxima.busca(nome);
        return v ? v->como_texto() : std::string();
    };
    c->pergunta = campo("texto");
    c->cabecalho = campo("cabecalho");
    c->motivo = campo("motivo");
    c->cliente = campo("cliente");
    c->loja = campo("loja");
    c->reduzido = campo("reduzido");
    c->textos_itens.clear();
    c->itens.clear();
    *it = ZxCapptaIteracao{};
    const bool final_ = tipo == "aprovada" || tipo == "recusada";
    it->estado = static_cast<int>(proxima.busca("estado") ? proxima.busca("estado")->como_inteiro()
                                                          : (final_ ? 2 : 0));
    if (tipo == "aguardando") {
        it->tipos = ZX_CAPPTA_AGUARDANDO;
    } else if (tipo == "pergunta") {
        it->tipos = ZX_CAPPTA_PERGUNTA;
    } else if (tipo == "lista") {
        it->tipos = ZX_CAPPTA_LISTA;
        if (const Json* itens = proxima.busca("itens"); itens) {
            // The texts first: the items point into them.
            for (const Json& i : itens->itens()) {
                for (const char* nome :
                     {"numero_controle", "bandeira", "adquirente", "data_hora"}) {
                    const Json* v = i.busca(nome);
                    c->textos_itens.push_back(v ? v->como_texto() : std::string());
                }
            }
            std::size_t k = 0;
            for (const Json& i : itens->itens()) {
                ZxCapptaItemLista item{};
                item.numero_controle = c->textos_itens[k++].c_str();
                item.bandeira = c->textos_itens[k++].c_str();
                item.adquirente = c->textos_itens[k++].c_str();
                item.data_hora = c->textos_itens[k++].c_str();
                const Json* v = i.busca("valor");
                item.valor = v ? std::atof(v->escreve().c_str()) : 0.0;
                c->itens.push_back(item);
            }
        }
    } else if (tipo == "recusada") {
        it->tipos = ZX_CAPPTA_RECUSADA;
        Json extra = Json::objeto();
        extra["operacao"] = Json::texto(nome_operacao(c->operacao));
        extra["motivo"] = Json::texto(c->motivo);
        razao("recusada", c->controle_operacao, extra);
    } else if (tipo == "aprovada") {
        it->tipos = ZX_CAPPTA_APROVADA;
        aprova(*c, proxima);
    }
    if (const Json* tipos = proxima.busca("tipos"); tipos) {
        it->tipos = static_cast<int>(tipos->como_inteiro());  // several kinds at once
    }
    it->pergunta = c->pergunta.c_str();
    it->cabecalho = c->cabecalho.c_str();
    it->quantidade_itens = static_cast<int>(c->itens.size());
    it->itens = c->itens.empty() ? nullptr : c->itens.data();
    it->motivo = c->motivo.c_str();
    it->comprovante_cliente = c->cliente.c_str();
    it->comprovante_loja = c->loja.c_str();
    it->comprovante_reduzido = c->reduzido.c_str();
    if (it->estado == 1 || it->estado == 2) {
        c->operacao = Operacao::nenhuma;
        c->iteracoes.clear();
        c->pagamento_em_curso = false;
    }
    return r.ok();
}

int Cappta_Configura(void* cliente, const ZxCapptaConfiguracoes* configuracoes) {
    std::lock_guard t(trava());
    auto* c = static_cast<Cliente*>(cliente);
    Registro r(c, __func__);
    Json d = Json::objeto();
    if (configuracoes) {
        d["ligado"] = Json::booleano(configuracoes->ligado != 0);
    }
    r.arg(d);
    if (!c || !configuracoes) {
        return r.falha("Parâmetro inválido.");
    }
    if (const std::string e = erro_do_roteiro(__func__); !e.empty()) {
        return r.falha(e);
    }
    c->configurado = true;
    return r.ok();
}

int Cappta_UltimoErro(void* cliente, char* texto_erro, int tamanho) {
    std::lock_guard t(trava());
    if (!texto_erro || tamanho <= 0) {
        return kFalha;
    }
    const std::string& e = cliente ? static_cast<Cliente*>(cliente)->erro : erro_criacao();
    const std::size_t n = std::min<std::size_t>(e.size(), static_cast<std::size_t>(tamanho - 1));
    std::memcpy(texto_erro, e.data(), n);
    texto_erro[n] = '\0';
    return 0;
}

}  // extern "C"
