/* A stand-in for the PAM library: it knows one user, "alice", whose password is
   "right", and remembers the services it was started for. pam_start refuses the
   service "broken", and every service for the user "unstartable". */
#include <security/pam_appl.h>
#include <stdlib.h>
#include <string.h>

static char services[256];

struct pam_handle {
    struct pam_conv conv;
    char user[64];
};

const char* fake_pam_services(void) { return services; }
void fake_pam_reset(void) { services[0] = 0; }

int pam_start(const char* service, const char* user, const struct pam_conv* conv, pam_handle_t** out) {
    if (strlen(services) + strlen(service) + 2 < sizeof services) {
        if (services[0]) strcat(services, ",");
        strcat(services, service);
    }
    if (strcmp(service, "broken") == 0 || (user && strcmp(user, "unstartable") == 0)) return PAM_SYSTEM_ERR;
    struct pam_handle* h = calloc(1, sizeof *h);
    if (!h) return PAM_BUF_ERR;
    h->conv = *conv;
    strncpy(h->user, user ? user : "", sizeof h->user - 1);
    *out = h;
    return PAM_SUCCESS;
}

int pam_authenticate(pam_handle_t* h, int flags) {
    (void)flags;
    struct pam_message note = {PAM_TEXT_INFO, "checking"};
    struct pam_message ask = {PAM_PROMPT_ECHO_OFF, "Password: "};
    const struct pam_message* messages[2] = {&note, &ask};
    struct pam_response* replies = NULL;
    if (h->conv.conv(2, messages, &replies, h->conv.appdata_ptr) != PAM_SUCCESS || !replies) return PAM_CONV_ERR;
    int ok = replies[0].resp == NULL && replies[1].resp && strcmp(h->user, "alice") == 0 &&
             strcmp(replies[1].resp, "right") == 0;
    for (int i = 0; i < 2; ++i) free(replies[i].resp);
    free(replies);
    return ok ? PAM_SUCCESS : PAM_AUTH_ERR;
}

int pam_end(pam_handle_t* h, int status) {
    (void)status;
    free(h);
    return PAM_SUCCESS;
}
